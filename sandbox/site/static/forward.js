/* Forwards to the address in <meta name="forward-to">, keeping the query and fragment. */
(function (global) {
  "use strict";
  var meta = global.document.querySelector('meta[name="forward-to"]');
  if (meta && meta.getAttribute("content")) {
    global.location.replace(meta.getAttribute("content") + global.location.search + global.location.hash);
  }
})(this);
