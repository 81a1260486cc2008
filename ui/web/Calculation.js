// SPDX-License-Identifier: MIT
// The click, compiled to WebAssembly from the desktop programs' own code
// (WasmClick.cpp over ui::Calculate): three field texts in, the text of L
// out, or a CalculationFailure with the failure box's message.
//
//   const calculation = await loadCalculation();
//   calculation.calculate('10', '5', '5')  -> '3.4970'
//   calculation.calculate('10', '5', '0')  -> throws CalculationFailure('Floating point division by zero.')
import createCalculation from './zavit-calc.js';

export class CalculationFailure extends Error {
  constructor(message) {
    super(message);
    this.name = 'CalculationFailure';
  }
}

export async function loadCalculation() {
  const module = await createCalculation();
  return {
    calculate(n, d, b) {
      // Each text goes as the UTF-16 code units that the field holds, as the
      // desktop programs pass theirs: the C++ side reads them as Latin-1.
      [n, d, b].forEach((text, field) => {
        const at = module._ZavitField(field, text.length);
        const units = module.HEAPU16;
        for (let i = 0; i < text.length; ++i) units[at / 2 + i] = text.charCodeAt(i);
      });
      const failed = module._ZavitCalculate();
      const start = module._ZavitText();
      const bytes = module.HEAPU8.subarray(start, start + module._ZavitTextLength());
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      if (failed) throw new CalculationFailure(text);
      return text;
    },
  };
}
