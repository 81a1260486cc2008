// SPDX-License-Identifier: MIT
// The test programs' node modules (package-lock.json), which npm ci puts
// into the build folder: node_modules of ZAVIT_WEB_MODULES, as the build
// sets it for the tests; without it, node_modules beside these files.
//   const { Builder } = await loadModule('selenium-webdriver');
//   readFileSync(resolveModule('axe-core/axe.min.js'))
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const require = createRequire(process.env.ZAVIT_WEB_MODULES ? `${resolve(process.env.ZAVIT_WEB_MODULES)}/` : import.meta.url);

export function resolveModule(name) {
  return require.resolve(name);
}

export async function loadModule(name) {
  return import(pathToFileURL(resolveModule(name)).href);
}
