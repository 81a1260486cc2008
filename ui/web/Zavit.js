// SPDX-License-Identifier: MIT
// The main window, TfrmZavit, over the controls that the form put into the
// page (index.html, made from ui/Zavit.ui): each control by its name in the
// form, and the window's one command, IzracunajLClick, behind the button.
// The keys are the desktop's: Tab goes N, D, B, the button, L (the form's
// order); Space on the button or a click or a tap calculates, Enter does not.
import { CalculationFailure } from './Calculation.js';
// Every control in the form's creation order, as the build wrote it.
import { kControlNames } from './form.js';

export class TfrmZavit {
  // The page's window `frmZavit`, the calculation (Calculation.js) and the
  // failure box (FailureBox.js). A control that the page lacks is named.
  constructor(document, calculation, failureBox) {
    this.frmZavit = document.getElementById('frmZavit');
    if (!this.frmZavit) throw new Error('the page has no window frmZavit');
    for (const name of kControlNames) {
      const control = document.getElementById(name);
      if (!control || !this.frmZavit.contains(control)) throw new Error(`the window has no control ${name}`);
      this[name] = control;
    }
    this.calculation = calculation;
    this.failureBox = failureBox;
    this.IzracunajL.addEventListener('click', () => this.IzracunajLClick());
    // A browser clicks a focused button on Enter, the desktop's button is
    // no default button: Enter does nothing there. (keypress too: after the
    // box closes on Return, the key's press may reach the button.)
    for (const type of ['keydown', 'keypress']) {
      this.IzracunajL.addEventListener(type, (event) => {
        if (event.key === 'Enter') event.preventDefault();
      });
    }
  }

  IzracunajLClick() {
    let result;
    try {
      result = this.calculation.calculate(this.Edit1.value, this.Edit2.value, this.Edit3.value);
    } catch (failure) {
      if (!(failure instanceof CalculationFailure)) throw failure;
      // L keeps what it had.
      this.failureBox.show(failure.message, this.IzracunajL);
      return;
    }
    this.ShowResult(result);
  }

  // A new result is shown from its first character, the caret before it;
  // the same result again leaves the field as the user has it.
  ShowResult(text) {
    const field = this.Edit4;
    if (field.value === text) return;
    field.value = text;
    field.setSelectionRange(0, 0);
    field.scrollLeft = 0;
  }
}
