// A small DOM for running the hosted pages' scripts in node's vm: elements and text nodes,
// simple selectors, events, a location and history that record navigations, and fake timers.
// Every iframe src assignment is recorded in order, as the native side would see it.

const VOID_ELEMENTS = new Set(["meta", "link", "input", "br", "img", "hr"]);
const RAW_TEXT_ELEMENTS = new Set(["script", "style"]);
const ENTITIES = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", nbsp: "\u00a0" };

export class Event {
  constructor(type, init = {}) {
    this.type = type;
    this.bubbles = Boolean(init.bubbles);
    this.cancelable = Boolean(init.cancelable);
    this.defaultPrevented = false;
    this.target = null;
    this.state = init.state;
  }

  preventDefault() {
    if (this.cancelable) this.defaultPrevented = true;
  }
}

class EventTargetShim {
  constructor() {
    this.listeners = new Map();
  }

  addEventListener(type, listener) {
    if (!this.listeners.has(type)) this.listeners.set(type, []);
    this.listeners.get(type).push(listener);
  }

  removeEventListener(type, listener) {
    const list = this.listeners.get(type) || [];
    const index = list.indexOf(listener);
    if (index >= 0) list.splice(index, 1);
  }

  fire(event) {
    for (const listener of [...(this.listeners.get(event.type) || [])]) listener.call(this, event);
  }
}

class NodeShim extends EventTargetShim {
  constructor(document) {
    super();
    this.ownerDocument = document;
    this.parentNode = null;
    this.childNodes = [];
  }

  get firstChild() {
    return this.childNodes[0] || null;
  }

  get isConnected() {
    let node = this;
    while (node.parentNode) node = node.parentNode;
    return node === this.ownerDocument.documentElement;
  }

  appendChild(child) {
    return this.insertBefore(child, null);
  }

  insertBefore(child, reference) {
    if (child.parentNode) child.parentNode.removeChild(child);
    const index = reference ? this.childNodes.indexOf(reference) : -1;
    if (reference && index < 0) throw new Error("insertBefore: the reference is not a child");
    if (index < 0) this.childNodes.push(child);
    else this.childNodes.splice(index, 0, child);
    child.parentNode = this;
    this.ownerDocument.inserted(child);
    return child;
  }

  removeChild(child) {
    const index = this.childNodes.indexOf(child);
    if (index < 0) throw new Error("removeChild: not a child");
    this.childNodes.splice(index, 1);
    child.parentNode = null;
    return child;
  }

  remove() {
    if (this.parentNode) this.parentNode.removeChild(this);
  }

  dispatchEvent(event) {
    event.target = event.target || this;
    for (let node = this; node; node = event.bubbles ? node.parentNode : null) node.fire(event);
    return !event.defaultPrevented;
  }
}

class TextShim extends NodeShim {
  constructor(document, text) {
    super(document);
    this.nodeType = 3;
    this.data = String(text);
  }

  get textContent() {
    return this.data;
  }

  set textContent(value) {
    this.data = String(value);
  }
}

class ElementShim extends NodeShim {
  constructor(document, tagName) {
    super(document);
    this.nodeType = 1;
    this.tagName = tagName.toUpperCase();
    this.attributes = new Map();
    this.style = {};
    this.currentValue = undefined;
    this.currentChecked = undefined;
  }

  get children() {
    return this.childNodes.filter((node) => node.nodeType === 1);
  }

  setAttribute(name, value) {
    const key = name.toLowerCase();
    this.attributes.set(key, String(value));
    if (key === "src" && this.tagName === "IFRAME") this.ownerDocument.frameSourceSet(this, String(value));
  }

  getAttribute(name) {
    const key = name.toLowerCase();
    return this.attributes.has(key) ? this.attributes.get(key) : null;
  }

  hasAttribute(name) {
    return this.attributes.has(name.toLowerCase());
  }

  removeAttribute(name) {
    this.attributes.delete(name.toLowerCase());
  }

  get id() {
    return this.getAttribute("id") || "";
  }

  get className() {
    return this.getAttribute("class") || "";
  }

  set className(value) {
    this.setAttribute("class", value);
  }

  get classList() {
    const classes = () => this.className.split(/\s+/).filter(Boolean);
    return {
      contains: (name) => classes().includes(name),
      add: (name) => { if (!classes().includes(name)) this.className = [...classes(), name].join(" "); },
      remove: (name) => { this.className = classes().filter((entry) => entry !== name).join(" "); }
    };
  }

  get src() {
    return this.getAttribute("src") || "";
  }

  set src(value) {
    this.setAttribute("src", value);
  }

  get href() {
    const value = this.getAttribute("href");
    return value === null ? "" : new URL(value, this.ownerDocument.location.href).href;
  }

  get type() {
    return (this.getAttribute("type") || (this.tagName === "BUTTON" ? "submit" : "text")).toLowerCase();
  }

  get value() {
    if (this.currentValue !== undefined) return this.currentValue;
    if (this.tagName === "TEXTAREA") return this.textContent;
    return this.getAttribute("value") || "";
  }

  set value(value) {
    this.currentValue = String(value);
  }

  get checked() {
    return this.currentChecked !== undefined ? this.currentChecked : this.hasAttribute("checked");
  }

  set checked(value) {
    this.currentChecked = Boolean(value);
  }

  get textContent() {
    return this.childNodes.map((node) => node.textContent).join("");
  }

  set textContent(value) {
    for (const child of [...this.childNodes]) this.removeChild(child);
    if (String(value) !== "") this.appendChild(new TextShim(this.ownerDocument, value));
  }

  get content() {
    return this.getAttribute("content");
  }

  focus() {
    this.ownerDocument.activeElement = this;
  }

  closest(tag) {
    for (let node = this; node && node.nodeType === 1; node = node.parentNode) {
      if (node.tagName === tag.toUpperCase()) return node;
    }
    return null;
  }

  click() {
    const event = new Event("click", { bubbles: true, cancelable: true });
    this.dispatchEvent(event);
    const form = this.closest("form");
    if (!event.defaultPrevented && this.tagName === "BUTTON" && this.type === "submit" && form) {
      form.dispatchEvent(new Event("submit", { bubbles: true, cancelable: true }));
    }
  }

  descendants() {
    return this.children.flatMap((child) => [child, ...child.descendants()]);
  }

  querySelectorAll(selector) {
    const steps = selector.trim().split(/\s+/).map(parseCompound);
    return this.descendants().filter((element) => matchesSteps(element, steps, this));
  }

  querySelector(selector) {
    return this.querySelectorAll(selector)[0] || null;
  }
}

function parseCompound(text) {
  const pattern = /^([a-zA-Z][a-zA-Z0-9-]*)?((?:#[\w-]+|\.[\w-]+|\[[\w-]+(?:=(?:"[^"]*"|'[^']*'|[^\]]*))?\])*)$/;
  const match = pattern.exec(text);
  if (!match) throw new Error(`unsupported selector: ${text}`);
  const parts = match[2].match(/#[\w-]+|\.[\w-]+|\[[^\]]+\]/g) || [];
  return {
    tag: match[1] ? match[1].toUpperCase() : null,
    ids: parts.filter((part) => part[0] === "#").map((part) => part.slice(1)),
    classes: parts.filter((part) => part[0] === ".").map((part) => part.slice(1)),
    attributes: parts.filter((part) => part[0] === "[").map((part) => {
      const [name, ...rest] = part.slice(1, -1).split("=");
      const value = rest.length ? rest.join("=").replace(/^["']|["']$/g, "") : null;
      return { name, value };
    })
  };
}

function matchesCompound(element, step) {
  return (!step.tag || element.tagName === step.tag)
    && step.ids.every((id) => element.id === id)
    && step.classes.every((name) => element.classList.contains(name))
    && step.attributes.every(({ name, value }) => (value === null
      ? element.hasAttribute(name) : element.getAttribute(name) === value));
}

function matchesSteps(element, steps, root) {
  if (!matchesCompound(element, steps[steps.length - 1])) return false;
  let index = steps.length - 2;
  for (let node = element.parentNode; node && node !== root && index >= 0; node = node.parentNode) {
    if (node.nodeType === 1 && matchesCompound(node, steps[index])) index -= 1;
  }
  return index < 0;
}

function decodeEntities(text) {
  return text.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (whole, name) => {
    if (name[0] === "#") {
      const code = name[1].toLowerCase() === "x" ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      return String.fromCodePoint(code);
    }
    return ENTITIES[name.toLowerCase()] ?? whole;
  });
}

function parseAttributes(element, text) {
  const pattern = /([^\s=/>]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?/g;
  for (const match of text.matchAll(pattern)) {
    element.setAttribute(match[1], decodeEntities(match[2] ?? match[3] ?? match[4] ?? ""));
  }
}

// Reads well-formed page markup into `document` (doctype and comments are skipped).
export function parseHtml(document, html) {
  const root = document.documentElement;
  const open = [root];
  let position = 0;
  const top = () => open[open.length - 1];
  while (position < html.length) {
    const next = html.indexOf("<", position);
    const textEnd = next < 0 ? html.length : next;
    if (textEnd > position) {
      const text = html.slice(position, textEnd);
      if (text.trim() !== "") top().appendChild(document.createTextNode(decodeEntities(text)));
      position = textEnd;
      continue;
    }
    if (html.startsWith("<!--", position)) {
      position = html.indexOf("-->", position) + 3;
      continue;
    }
    if (html.startsWith("<!", position)) {
      position = html.indexOf(">", position) + 1;
      continue;
    }
    const close = /^<\/([a-zA-Z0-9-]+)\s*>/.exec(html.slice(position));
    if (close) {
      const tag = close[1].toUpperCase();
      const index = open.map((element) => element.tagName).lastIndexOf(tag);
      if (index > 0) open.length = index;
      position += close[0].length;
      continue;
    }
    const tag = /^<([a-zA-Z][a-zA-Z0-9-]*)((?:\s+[^\s=>/]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))?)*)\s*\/?>/.exec(html.slice(position));
    if (!tag) throw new Error(`cannot read markup at ${position}: ${html.slice(position, position + 40)}`);
    position += tag[0].length;
    const name = tag[1].toLowerCase();
    if (name === "html") {
      parseAttributes(root, tag[2]);
      continue;
    }
    const element = document.createElement(name);
    parseAttributes(element, tag[2]);
    top().appendChild(element);
    if (RAW_TEXT_ELEMENTS.has(name)) {
      const end = html.toLowerCase().indexOf(`</${name}`, position);
      element.appendChild(document.createTextNode(html.slice(position, end)));
      position = html.indexOf(">", end) + 1;
    } else if (!VOID_ELEMENTS.has(name)) {
      open.push(element);
    }
  }
}

class DocumentShim extends NodeShim {
  constructor(location, referrer, frames) {
    super(null);
    this.ownerDocument = this;
    this.location = location;
    this.referrer = referrer;
    this.readyState = "loading";
    this.activeElement = null;
    this.frames = frames;
    this.documentElement = new ElementShim(this, "html");
  }

  get head() {
    return this.documentElement.querySelector("head");
  }

  get body() {
    return this.documentElement.querySelector("body");
  }

  createElement(tagName) {
    return new ElementShim(this, tagName);
  }

  createTextNode(text) {
    return new TextShim(this, text);
  }

  getElementById(id) {
    return this.documentElement.descendants().find((element) => element.id === id) || null;
  }

  querySelector(selector) {
    return this.documentElement.querySelector(selector);
  }

  querySelectorAll(selector) {
    return this.documentElement.querySelectorAll(selector);
  }

  frameSourceSet(frame, src) {
    this.frames.push({ frame, src });
  }

  inserted() {}
}

// Virtual time: nothing runs until the test advances it.
export class FakeTimers {
  constructor() {
    this.now = 0;
    this.nextId = 1;
    this.pending = [];
  }

  setTimeout(callback, delay = 0) {
    const id = this.nextId++;
    this.pending.push({ id, at: this.now + Math.max(0, Number(delay) || 0), callback });
    return id;
  }

  clearTimeout(id) {
    this.pending = this.pending.filter((timer) => timer.id !== id);
  }

  // Runs every timer due within `ms`, in time order, including ones they schedule.
  advance(ms) {
    const end = this.now + ms;
    for (;;) {
      const due = this.pending.filter((timer) => timer.at <= end).sort((a, b) => a.at - b.at || a.id - b.id)[0];
      if (!due) break;
      this.pending = this.pending.filter((timer) => timer !== due);
      this.now = due.at;
      due.callback();
    }
    this.now = end;
  }
}

class LocationShim {
  constructor(url, navigations) {
    this.url = new URL(url);
    this.navigations = navigations;
  }

  get href() { return this.url.href; }
  set href(value) { this.leave("assign", value); }
  get origin() { return this.url.origin; }
  get protocol() { return this.url.protocol; }
  get host() { return this.url.host; }
  get pathname() { return this.url.pathname; }
  get search() { return this.url.search; }
  get hash() { return this.url.hash; }

  assign(value) { this.leave("assign", value); }
  replace(value) { this.leave("replace", value); }
  reload() { this.navigations.push({ kind: "reload", url: this.href }); }

  // The page asks to leave; the shim records the address and stays on the page.
  leave(kind, value) {
    this.navigations.push({ kind, url: new URL(String(value), this.url).href });
  }
}

class HistoryShim {
  constructor(location, navigations, timers, window) {
    this.location = location;
    this.navigations = navigations;
    this.timers = timers;
    this.window = window;
    this.entries = [{ state: null, url: location.href }];
    this.index = 0;
  }

  get length() { return this.entries.length; }
  get state() { return this.entries[this.index].state; }

  pushState(state, title, url) {
    this.entries.length = this.index + 1;
    this.entries.push({ state, url: new URL(url ?? this.location.href, this.location.url).href });
    this.index += 1;
    this.location.url = new URL(this.entries[this.index].url);
  }

  replaceState(state, title, url) {
    this.entries[this.index] = { state, url: new URL(url ?? this.location.href, this.location.url).href };
    this.location.url = new URL(this.entries[this.index].url);
  }

  back() {
    if (this.index === 0) {
      this.navigations.push({ kind: "back", url: null });
      return;
    }
    this.index -= 1;
    this.location.url = new URL(this.entries[this.index].url);
    const state = this.entries[this.index].state;
    this.timers.setTimeout(() => this.window.dispatchEvent(new Event("popstate", { state })), 0);
  }
}

// The page's global object, ready for vm.createContext.
export function createWindow({ url, referrer = "", fetch }) {
  const frames = [];
  const navigations = [];
  const errors = [];
  const timers = new FakeTimers();
  const location = new LocationShim(url, navigations);
  const document = new DocumentShim(location, referrer, frames);
  const windowEvents = new EventTargetShim();
  const window = {
    document,
    location,
    URL,
    URLSearchParams,
    Event,
    console: {
      log() {},
      warn() {},
      error: (...args) => errors.push(args.map((arg) => (arg instanceof Error ? arg.stack : String(arg))).join(" "))
    },
    setTimeout: (callback, delay) => timers.setTimeout(callback, delay),
    clearTimeout: (id) => timers.clearTimeout(id),
    fetch: fetch || (() => Promise.reject(new Error("no network in this test"))),
    addEventListener: (type, listener) => windowEvents.addEventListener(type, listener),
    removeEventListener: (type, listener) => windowEvents.removeEventListener(type, listener),
    dispatchEvent: (event) => {
      event.target = window;
      windowEvents.fire(event);
      return !event.defaultPrevented;
    }
  };
  window.window = window;
  window.self = window;
  window.history = new HistoryShim(location, navigations, timers, window);
  return { window, document, frames, navigations, errors, timers };
}
