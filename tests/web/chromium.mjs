// Debian's chromium, headless, driven by puppeteer-core, with the studio's
// files served on 127.0.0.1 by a server of the test's own.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { startServer } from '../../web/serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const webDir = fileURLToPath(new URL('../../web/', import.meta.url));

/**
 * Serves web/ with the built module beside it, these tests under /tests/
 * and the host build's output under /host/, with any `extraMounts` ([prefix,
 * folder] pairs) looked up first; or `mounts` alone, if given. Starts the
 * browser and resolves to { browser, url, close() }.
 */
export async function startBrowser({ moduleDir, hostDir, mounts = null, extraMounts = [] }) {
  if (!mounts) {
    mounts = [...extraMounts, ['/tests/', here], ['/', webDir], ['/', moduleDir]];
    if (hostDir) mounts.unshift(['/host/', hostDir]);
  }
  const server = await startServer(mounts);
  const profile = mkdtempSync(join(tmpdir(), 'kurvix-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    `--user-data-dir=${profile}`,
  ];
  // The sandbox cannot start as root; as any other user it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.KURVIX_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args,
    defaultViewport: { width: 1280, height: 720 },
  });
  return {
    browser,
    url: server.url,
    async close() {
      await browser.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/**
 * A new page in a browser context of its own, so that no page sees another's
 * local storage (a touch screen, or a viewport, if asked), which records
 * console errors, page errors and unhandled rejections. `onNewDocument`, if
 * given, runs in the page before any of its scripts.
 */
export async function openPage(browser, url, { hasTouch = false, viewport = null, onNewDocument = null } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  else if (hasTouch) await page.setViewport({ width: 1280, height: 720, hasTouch });
  const problems = [];
  page.on('console', (m) => {
    const at = m.location()?.url; // a failed load names no file in its text
    if (m.type() === 'error') problems.push(`console error: ${m.text()}${at ? ` (${at})` : ''}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.evaluateOnNewDocument(() => {
    window.addEventListener('unhandledrejection', (e) => console.error(`unhandled rejection: ${e.reason}`));
  });
  if (onNewDocument) await page.evaluateOnNewDocument(onNewDocument);
  await page.goto(url, { waitUntil: 'load' });
  return { page, problems };
}
