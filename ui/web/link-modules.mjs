// SPDX-License-Identifier: MIT
// Links the page's JavaScript modules as a browser does before it runs them,
// and fails on what does not link: an import of a name that the module it
// comes from does not export (a control renamed in the form alone, say), a
// module that is not there, a module that does not parse. Run by the build.
// Usage: node link-modules.mjs MODULE...
// Node takes a .js file for a module of its own kind only where a
// package.json says so, which a site has no use for: the modules of the
// folder are linked from a copy beside one. (A module is run once linked;
// what it then does without a page, such as reaching for `document`, is not
// this check's business.)
import { copyFileSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

let failed = false;
for (const file of process.argv.slice(2)) {
  const copy = mkdtempSync(join(tmpdir(), 'zavit-modules-'));
  try {
    for (const name of readdirSync(dirname(file))) {
      if (name.endsWith('.js')) copyFileSync(join(dirname(file), name), join(copy, name));
    }
    writeFileSync(join(copy, 'package.json'), '{ "type": "module" }\n');
    await import(pathToFileURL(join(copy, basename(file))).href);
  } catch (error) {
    if (error instanceof SyntaxError || error?.code === 'ERR_MODULE_NOT_FOUND') {
      console.error(`${file}: error: ${error.message.replaceAll(copy, dirname(file))}`);
      failed = true;
    }
  } finally {
    rmSync(copy, { recursive: true, force: true });
  }
}
process.exit(failed ? 1 : 0);
