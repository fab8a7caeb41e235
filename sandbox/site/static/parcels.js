/*
 * Parcel pieces shared by the list, search and parcel pages: page addresses, the status
 * chip, the share and map buttons, and the answers to the native events every parcel page
 * gives. Needs pages.js.
 */
(function (global) {
  "use strict";

  var Pages = global.Pages;
  var el = Pages.el;

  var STATUS_TEXTS = {
    in_transit: "På vei",
    ready_for_pickup: "Klar til henting",
    delivered: "Levert",
    notified: "Varslet"
  };

  var DIRECTIONS = {
    receive: { page: "receive", listTitle: "Mine pakker", party: "sender", partyLabel: "Fra", titlePrefix: "Pakke fra " },
    sent: { page: "sent", listTitle: "Sendte pakker", party: "recipient", partyLabel: "Til", titlePrefix: "Pakke til " }
  };

  var SEARCH_TITLE = "Søk";

  // The list's only bar button: native code reloads the page for the "refresh" event.
  var REFRESH_ACTION = { action: "refresh", title: "Oppdater", callbackEvent: "refresh" };

  function direction(name) {
    return DIRECTIONS[name] || DIRECTIONS.receive;
  }

  function base() {
    return Pages.state().settings.trakkoURL;
  }

  function listURL(directionName) {
    return Pages.join(base(), direction(directionName).page + ".html");
  }

  function packageURL(directionName, id) {
    return Pages.join(base(), direction(directionName).page + "/packages/" + encodeURIComponent(id) + ".html");
  }

  function searchURL(q, scanned) {
    return Pages.join(base(), "receive/search.html") + "?q=" + encodeURIComponent(q) + (scanned ? "&scan=true" : "");
  }

  function title(parcel) {
    var info = direction(parcel.direction);
    var party = parcel[info.party];
    return party ? info.titlePrefix + party : "Pakke " + parcel.id;
  }

  function statusChip(parcel) {
    var known = Object.prototype.hasOwnProperty.call(STATUS_TEXTS, parcel.status);
    var status = known ? parcel.status : "unknown";
    return el("span", {
      class: "chip chip-" + status.replace(/_/g, "-"),
      text: parcel.statusText || (known ? STATUS_TEXTS[status] : "Ukjent status")
    });
  }

  function shareButton(parcel) {
    return el("button", {
      type: "button",
      class: "button button-secondary js-share",
      text: "Del sporing",
      onclick: function () { Pages.send("share", { packageId: parcel.id }); }
    });
  }

  function mapButton(parcel) {
    var point = parcel.pickupPoint;
    if (!point || !point.unitNumber) {
      return null;
    }
    return el("button", {
      type: "button",
      class: "button button-secondary js-map",
      text: "Vis på kart",
      onclick: function () { Pages.send("map", { unitNumber: String(point.unitNumber), countryCode: point.countryCode || "NO" }); }
    });
  }

  function matches(parcel, q) {
    var needle = String(q).replace(/\s+/g, "").toUpperCase();
    if (needle === "") {
      return true;
    }
    var id = String(parcel.id || "").toUpperCase();
    var parties = [parcel.sender, parcel.recipient].join(" ").toUpperCase();
    return id.indexOf(needle) >= 0 || parties.indexOf(String(q).trim().toUpperCase()) >= 0;
  }

  // "search" on a page without a search field: received parcels go to the search page,
  // sent ones to their list, filtered.
  function searchFrom(directionName, payload) {
    var q = typeof payload.q === "string" ? payload.q.trim() : "";
    if (q && directionName === "receive") {
      Pages.go(searchURL(q, false));
    } else {
      Pages.go(listURL(directionName) + (q ? "?q=" + encodeURIComponent(q) : "?focus=search"));
    }
  }

  // Answers every parcel page gives; `view.show()` renders the page from the current state.
  function answerNativeEvents(view, extra) {
    function refresh() {
      return Pages.reloadState().then(function () { view.show(); }, function (error) {
        Pages.showProblem("Kunne ikke oppdatere", "Sjekk nettforbindelsen og prøv igjen.");
        throw error;
      });
    }
    var handlers = {
      refreshPackages: refresh,
      refresh: refresh,
      updatePage: function (payload) {
        return payload.page && payload.page !== direction(view.direction).page ? undefined : refresh();
      },
      openPackage: function (payload) {
        if (payload.packageId) {
          Pages.go(packageURL(view.direction, String(payload.packageId)));
        }
      },
      logout: function () {
        global.SANDBOX_STATE = { signedIn: false, settings: Pages.state().settings };
        view.show();
      }
    };
    Object.keys(extra || {}).forEach(function (type) {
      handlers[type] = extra[type];
    });
    Pages.answerAll(handlers);
  }

  global.Parcels = {
    REFRESH_ACTION: REFRESH_ACTION,
    SEARCH_TITLE: SEARCH_TITLE,
    direction: direction,
    listURL: listURL,
    packageURL: packageURL,
    searchURL: searchURL,
    title: title,
    statusChip: statusChip,
    shareButton: shareButton,
    mapButton: mapButton,
    matches: matches,
    searchFrom: searchFrom,
    answerNativeEvents: answerNativeEvents
  };
})(this);
