// SPDX-License-Identifier: MIT
// Links the page's JavaScript modules as a browser does before it runs them,
// and fails on what does not link: an import of a name that the module it
// comes from does not export (a control renamed in the form alone, say), a
// module that is not there, a module that does not parse. Run by the build.
// Usage: node link-modules.mjs MODULE...
// (A module is run once linked; what it then does without a page, such as
// reaching for `document`, is not this check's business.)
import { pathToFileURL } from 'node:url';

let failed = false;
for (const file of process.argv.slice(2)) {
  try {
    await import(pathToFileURL(file).href);
  } catch (error) {
    if (!(error instanceof SyntaxError) && error?.code !== 'ERR_MODULE_NOT_FOUND') continue;
    console.error(`${file}: error: ${error.message}`);
    failed = true;
  }
}
process.exit(failed ? 1 : 0);
