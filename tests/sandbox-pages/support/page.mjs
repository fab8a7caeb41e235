// Loads a page of sandbox/site into the DOM shim the way the sandbox serves it: the state
// is injected where the page asks for it, and the page's scripts run in document order.

import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import vm from "node:vm";
import { createWindow, parseHtml, Event } from "./dom.mjs";

export const SITE = fileURLToPath(new URL("../../../sandbox/site/", import.meta.url));
export const ORIGIN = "http://127.0.0.1:48080";
export const STATE_PLACEHOLDER = "/*SANDBOX_STATE*/null";

export function readSite(relative) {
  return readFileSync(path.join(SITE, relative), "utf8");
}

// The injection the server performs: one JSON object, with every "<" escaped.
export function injectState(html, state) {
  return html.replace(STATE_PLACEHOLDER, () => JSON.stringify(state).replace(/</g, "\\u003c"));
}

function siteFileFor(address) {
  const { pathname } = new URL(address, ORIGIN);
  const file = path.normalize(path.join(SITE, decodeURIComponent(pathname)));
  if (!file.startsWith(SITE)) throw new Error(`script outside the site: ${address}`);
  return file;
}

// Decodes a bridge address the way the native side does: host, path without its "/",
// and the query with its percent escapes replaced, read as JSON.
export function decodeBridgeAddress(src) {
  const url = new URL(src);
  if (url.protocol !== "jockey:") return null;
  const query = url.search.slice(1);
  return {
    host: url.host,
    path: url.pathname.slice(1),
    hash: url.hash,
    envelope: query ? JSON.parse(decodeURIComponent(query)) : null
  };
}

// Runs the given scripts (sources) against a fresh window; used for the bridge alone.
export function runScripts(sources, options = {}) {
  const dom = createWindow({ url: options.url || `${ORIGIN}/sporing/receive.html`, fetch: options.fetch });
  parseHtml(dom.document, "<head></head><body></body>");
  const context = vm.createContext(dom.window);
  for (const [name, code] of sources) vm.runInContext(code, context, { filename: name });
  return wrap(dom, context);
}

export function loadPage(relative, { state, url, referrer = "", fetch } = {}) {
  const html = state === undefined ? readSite(relative) : injectState(readSite(relative), state);
  const dom = createWindow({ url: url || `${ORIGIN}/${relative}`, referrer, fetch });
  parseHtml(dom.document, html);
  const context = vm.createContext(dom.window);
  for (const script of dom.document.querySelectorAll("script")) {
    const src = script.getAttribute("src");
    const file = src ? siteFileFor(src) : null;
    const code = file ? readFileSync(file, "utf8") : script.textContent;
    vm.runInContext(code, context, { filename: file || `${relative} (inline)` });
  }
  dom.document.readyState = "interactive";
  dom.document.fire(new Event("DOMContentLoaded"));
  dom.document.readyState = "complete";
  return wrap(dom, context);
}

function wrap(dom, context) {
  const page = {
    ...dom,
    context,
    // Everything the page sent over the bridge, decoded, in order.
    messages: () => dom.frames.map(({ src }) => decodeBridgeAddress(src)).filter(Boolean),
    events: () => page.messages().filter((message) => message.host === "event").map((message) => message.envelope),
    eventsOfType: (type) => page.events().filter((envelope) => envelope.type === type),
    confirmations: () => page.messages().filter((message) => message.host === "callback").map((message) => message.path),
    trigger: (type, id, payload) => context.Jockey.trigger(type, id, payload),
    find: (selector) => dom.document.querySelector(selector),
    findAll: (selector) => dom.document.querySelectorAll(selector),
    text: () => dom.document.body.textContent,
    // Lets promise chains and the timers due within `ms` run.
    settle: async (ms = 0) => {
      for (let round = 0; round < 5; round += 1) {
        await new Promise((resolve) => setImmediate(resolve));
        dom.timers.advance(round === 0 ? ms : 0);
      }
    }
  };
  return page;
}
