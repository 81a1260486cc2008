// SPDX-License-Identifier: MIT
// The failure box: a modal dialog with the stop icon, the failure's message
// and OK, captioned with the application's title, centred on the window.
// While it is open the window takes no input (inert); Return (OK has the
// focus), Escape or OK close it, and the focus goes back to the control
// that had it before.
export class FailureBox {
  constructor(document, window) {
    this.dialog = document.getElementById('FailureBox');
    this.message = document.getElementById('FailureBox-message');
    this.ok = document.getElementById('FailureBox-OK');
    this.window = window;
    this.returnFocusTo = null;
    this.ok.addEventListener('click', () => this.dialog.close());
    this.dialog.addEventListener('close', () => this.closed());
    // OK keeps the focus, as on the desktop, when a click lands beside it
    // (on the box or on the window behind), so that Return still closes it.
    this.dialog.addEventListener('mousedown', (event) => {
      if (event.target !== this.ok) event.preventDefault();
    });
    this.centre = this.centre.bind(this);
  }

  get isOpen() {
    return this.dialog.open;
  }

  show(message, returnFocusTo) {
    this.returnFocusTo = returnFocusTo;
    this.message.textContent = message;
    this.window.inert = true;
    this.dialog.showModal();
    this.centre();
    this.ok.focus();
    addEventListener('resize', this.centre);
    addEventListener('scroll', this.centre);
  }

  // On the window's area as it is shown, scaled or scrolled.
  centre() {
    const area = this.window.getBoundingClientRect();
    const left = area.left + (area.width - this.dialog.offsetWidth) / 2;
    const top = area.top + (area.height - this.dialog.offsetHeight) / 2;
    this.dialog.style.left = `${Math.max(0, left)}px`;
    this.dialog.style.top = `${Math.max(0, top)}px`;
  }

  closed() {
    removeEventListener('resize', this.centre);
    removeEventListener('scroll', this.centre);
    this.window.inert = false;
    if (this.returnFocusTo) this.returnFocusTo.focus();
    this.returnFocusTo = null;
  }
}
