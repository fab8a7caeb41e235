/*
 * Shared helpers of the hosted pages: the state the server injects, a small element builder,
 * Norwegian date formatting, answers to native bridge events and page navigation.
 * Needs jockey.js.
 */
(function (global) {
  "use strict";

  // A page change started in the same turn as a bridge confirmation could cancel the
  // confirmation's frame before native code sees it, so page changes wait a moment.
  var NAVIGATION_DELAY_MS = 100;
  var STATE_MARKER = "window.SANDBOX_STATE = ";
  var STATE_END = ";</script>";

  function list(value) {
    return Array.isArray(value) ? value : [];
  }

  function trimSlashes(text) {
    return String(text).replace(/\/+$/, "");
  }

  function join(base, path) {
    return trimSlashes(base) + "/" + String(path).replace(/^\/+/, "");
  }

  function queryFromLocation() {
    var query = {};
    new global.URLSearchParams(global.location.search).forEach(function (value, key) {
      query[key] = value;
    });
    return query;
  }

  function settingsFrom(raw) {
    var origin = global.location.origin;
    var given = raw && typeof raw === "object" ? raw : {};
    function pick(key, fallback) {
      return typeof given[key] === "string" && given[key] !== "" ? trimSlashes(given[key]) : fallback;
    }
    return {
      trakkoURL: pick("trakkoURL", origin + "/sporing"),
      ravnorIDURL: pick("ravnorIDURL", origin + "/id"),
      profileURL: pick("profileURL", origin + "/id/profile"),
      sendingURL: pick("sendingURL", origin + "/sporing/sende"),
      paymentURL: pick("paymentURL", origin + "/sporing/sende/betaling.html"),
      pickupPointURL: pick("pickupPointURL", origin + "/pickup")
    };
  }

  // The injected state, with every field present even when the page runs without the server.
  function state() {
    var raw = global.SANDBOX_STATE && typeof global.SANDBOX_STATE === "object" ? global.SANDBOX_STATE : {};
    var parcels = raw.parcels && typeof raw.parcels === "object" ? raw.parcels : {};
    return {
      signedIn: raw.signedIn === true,
      user: raw.user && typeof raw.user === "object" ? raw.user : null,
      settings: settingsFrom(raw.settings),
      query: raw.query && typeof raw.query === "object" ? raw.query : queryFromLocation(),
      parcels: { receive: list(parcels.receive), sent: list(parcels.sent) },
      parcel: raw.parcel && typeof raw.parcel === "object" ? raw.parcel : null
    };
  }

  function extractState(html) {
    var start = html.indexOf(STATE_MARKER);
    if (start < 0) {
      return null;
    }
    start += STATE_MARKER.length;
    var end = html.indexOf(STATE_END, start);
    if (end < 0) {
      return null;
    }
    try {
      var value = JSON.parse(html.slice(start, end));
      return value && typeof value === "object" ? value : null;
    } catch (error) {
      return null;
    }
  }

  // Fetches this page again and takes over the state the server put into it.
  function reloadState() {
    return global.fetch(global.location.href, { credentials: "same-origin", cache: "no-store" })
      .then(function (response) { return response.text(); })
      .then(function (html) {
        var fresh = extractState(html);
        if (!fresh) {
          throw new Error("the page came back without its state");
        }
        global.SANDBOX_STATE = fresh;
        return state();
      });
  }

  function append(node, children) {
    list([].concat(children === undefined ? [] : children)).forEach(function (child) {
      if (child === null || child === undefined || child === false) {
        return;
      }
      if (Array.isArray(child)) {
        append(node, child);
      } else if (typeof child === "object") {
        node.appendChild(child);
      } else {
        node.appendChild(global.document.createTextNode(String(child)));
      }
    });
    return node;
  }

  // el("a", {class: "x", href: "...", onclick: fn, text: "..."}, [children]).
  function el(tag, props, children) {
    var node = global.document.createElement(tag);
    Object.keys(props || {}).forEach(function (key) {
      var value = props[key];
      if (value === undefined || value === null || value === false) {
        return;
      }
      if (key === "text") {
        node.textContent = String(value);
      } else if (key === "class") {
        node.className = value;
      } else if (key.indexOf("on") === 0 && typeof value === "function") {
        node.addEventListener(key.slice(2), value);
      } else {
        node.setAttribute(key, value === true ? "" : String(value));
      }
    });
    return append(node, children);
  }

  function render(container, children) {
    while (container.firstChild) {
      container.removeChild(container.firstChild);
    }
    return append(container, children);
  }

  function mount() {
    return global.document.getElementById("app");
  }

  function start(run) {
    if (global.document.readyState === "loading") {
      global.document.addEventListener("DOMContentLoaded", run);
    } else {
      run();
    }
  }

  function report(error) {
    if (global.console && typeof global.console.error === "function") {
      global.console.error(error);
    }
  }

  // Registers an answer to a native event; the event is confirmed when `handler` has
  // returned, or when the promise it returns is fulfilled. A failure stays unconfirmed.
  function answer(type, handler) {
    global.Jockey.on(type, function (payload, complete) {
      Promise.resolve()
        .then(function () { return handler(payload && typeof payload === "object" ? payload : {}); })
        .then(function () { complete(); }, report);
    });
  }

  function answerAll(handlers) {
    Object.keys(handlers).forEach(function (type) {
      answer(type, handlers[type]);
    });
  }

  function send(type, payload) {
    global.Jockey.send(type, payload || {});
  }

  function later(run) {
    global.setTimeout(run, NAVIGATION_DELAY_MS);
  }

  function go(address) {
    later(function () { global.location.assign(address); });
  }

  function cameFromThisSite() {
    var referrer = global.document.referrer || "";
    return referrer.indexOf(global.location.origin + "/") === 0;
  }

  // One step back in the page history, or to `fallback` when this page was opened directly.
  function back(fallback) {
    if (cameFromThisSite()) {
      later(function () { global.history.back(); });
    } else {
      go(fallback);
    }
  }

  function withExternalTarget(address) {
    var url = new global.URL(address, global.location.href);
    url.searchParams.set("target", "external");
    return url.href;
  }

  function escapeRegExp(text) {
    return String(text).replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  }

  // A pattern for the intercept list: matches `address` and everything below it.
  function addressPattern(address) {
    return escapeRegExp(address) + "(?:[/?#]|$)";
  }

  function customerServiceURL() {
    return withExternalTarget(join(state().settings.trakkoURL, "customer-service.html"));
  }

  function dateFormat(date, options) {
    try {
      return new Intl.DateTimeFormat("nb-NO", options).format(date);
    } catch (error) {
      return date.toISOString().slice(0, 16).replace("T", " ");
    }
  }

  function parseDate(text) {
    if (typeof text !== "string" || text === "") {
      return null;
    }
    var dateOnly = /^\d{4}-\d{2}-\d{2}$/.test(text);
    var date = new Date(dateOnly ? text + "T12:00:00Z" : text);
    return isNaN(date.getTime()) ? null : date;
  }

  function formatDate(text) {
    var date = parseDate(text);
    return date ? dateFormat(date, { day: "numeric", month: "long", year: "numeric", timeZone: "Europe/Oslo" }) : "";
  }

  function formatDateTime(text) {
    var date = parseDate(text);
    return date ? dateFormat(date, {
      day: "numeric", month: "short", hour: "2-digit", minute: "2-digit", timeZone: "Europe/Oslo"
    }) : "";
  }

  function notice(kind, title, text) {
    return el("section", { class: "notice notice-" + kind, role: kind === "error" ? "alert" : "status" }, [
      title ? el("h2", { class: "notice-title", text: title }) : null,
      text ? el("p", { text: text }) : null
    ]);
  }

  // Puts an error notice on top of the page's content.
  function showProblem(title, text) {
    var app = mount();
    app.insertBefore(notice("error", title, text), app.firstChild);
  }

  function signedOut(text) {
    return el("section", { class: "card signed-out" }, [
      el("h2", { text: "Du er ikke logget inn" }),
      el("p", { text: text }),
      el("p", { class: "muted", text: "Vi prøver å fornye innloggingen din. Logg inn på nytt hvis det ikke går." })
    ]);
  }

  function appTitle() {
    var meta = global.document.querySelector('meta[name="app-title"]');
    return meta ? meta.getAttribute("content") : "";
  }

  global.Pages = {
    state: state,
    reloadState: reloadState,
    extractState: extractState,
    join: join,
    el: el,
    render: render,
    mount: mount,
    start: start,
    answer: answer,
    answerAll: answerAll,
    send: send,
    go: go,
    back: back,
    later: later,
    withExternalTarget: withExternalTarget,
    addressPattern: addressPattern,
    customerServiceURL: customerServiceURL,
    formatDate: formatDate,
    formatDateTime: formatDateTime,
    notice: notice,
    showProblem: showProblem,
    signedOut: signedOut,
    appTitle: appTitle,
    report: report
  };
})(this);
