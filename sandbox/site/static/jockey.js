/*
 * Jockey: the page side of the message bridge between a hosted page and the native app.
 *
 * Page to native:
 *   Jockey.send(type, payload, complete) navigates to
 *     jockey://event/<id>?<encodeURIComponent(JSON.stringify({"id", "type", "payload"}))>
 *   with ids 0, 1, 2 ... counted per page. Native code confirms by calling
 *   Jockey.triggerCallback("<id>"), which runs `complete` (once).
 *
 * Native to page:
 *   Native code calls Jockey.trigger(type, messageId, payload). Every handler registered with
 *   Jockey.on(type, handler) runs in order: handler(payload) is done when it returns,
 *   handler(payload, complete) when it calls complete(). When all of them are done the page
 *   confirms by navigating to jockey://callback/<messageId>. A type without handlers is
 *   confirmed at once (the page had nothing to do). A handler that throws is reported on the
 *   console and never counts as done, so that message stays unconfirmed.
 *
 * Delivery: every message gets a fresh hidden iframe whose src is the jockey address.
 * Assigning window.location several times in one turn keeps only the last navigation, so
 * messages sent in a row would be lost; separate frames each make their own navigation
 * request, in order, and need no queue. The native side cancels every jockey navigation, so
 * a frame stays blank; it is removed after FRAME_LIFETIME_MS, because removing it at once
 * could cancel the request before native code has seen it.
 */
(function (global) {
  "use strict";

  var FRAME_LIFETIME_MS = 1000;

  var nextMessageId = 0;
  var completions = Object.create(null);
  var listeners = Object.create(null);

  function dispatch(address) {
    var document = global.document;
    var frame = document.createElement("iframe");
    frame.setAttribute("aria-hidden", "true");
    frame.setAttribute("tabindex", "-1");
    frame.style.display = "none";
    frame.src = address;
    (document.body || document.documentElement).appendChild(frame);
    global.setTimeout(function () {
      if (frame.parentNode) {
        frame.parentNode.removeChild(frame);
      }
    }, FRAME_LIFETIME_MS);
  }

  function report(error) {
    if (global.console && typeof global.console.error === "function") {
      global.console.error("Jockey handler failed:", error);
    }
  }

  function requireType(type) {
    if (typeof type !== "string" || type === "") {
      throw new TypeError("Jockey: the event type must be a non-empty string");
    }
  }

  function send(type, payload, complete) {
    requireType(type);
    var id = nextMessageId;
    var envelope = JSON.stringify({ id: id, type: type, payload: payload === undefined ? {} : payload });
    nextMessageId += 1;
    if (typeof complete === "function") {
      completions[String(id)] = complete;
    }
    dispatch("jockey://event/" + id + "?" + encodeURIComponent(envelope));
    return id;
  }

  function on(type, handler) {
    requireType(type);
    if (typeof handler !== "function") {
      throw new TypeError("Jockey.on: the handler must be a function");
    }
    (listeners[type] = listeners[type] || []).push(handler);
  }

  function off(type) {
    delete listeners[type];
  }

  function trigger(type, messageId, payload) {
    var handlers = (listeners[type] || []).slice();
    var outstanding = handlers.length;
    var confirmed = false;
    var data = payload === undefined || payload === null ? {} : payload;

    function confirm() {
      if (!confirmed) {
        confirmed = true;
        dispatch("jockey://callback/" + encodeURIComponent(String(messageId)));
      }
    }

    if (outstanding === 0) {
      confirm();
      return;
    }
    handlers.forEach(function (handler) {
      var done = false;
      function complete() {
        if (done) {
          return;
        }
        done = true;
        outstanding -= 1;
        if (outstanding === 0) {
          confirm();
        }
      }
      try {
        if (handler.length >= 2) {
          handler(data, complete);
        } else {
          handler(data);
          complete();
        }
      } catch (error) {
        report(error);
      }
    });
  }

  function triggerCallback(messageId) {
    var key = String(messageId);
    var complete = completions[key];
    delete completions[key];
    if (typeof complete === "function") {
      complete();
    }
  }

  global.Jockey = {
    send: send,
    on: on,
    off: off,
    trigger: trigger,
    triggerCallback: triggerCallback
  };
})(this);
