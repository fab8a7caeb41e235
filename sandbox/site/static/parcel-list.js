/*
 * The parcel lists: received parcels (receive.html) and sent parcels (sent.html).
 * Needs parcels.js.
 */
(function (global) {
  "use strict";

  var Pages = global.Pages;
  var Parcels = global.Parcels;
  var el = Pages.el;

  var EMPTY_TEXTS = {
    receive: "Du har ingen pakker på vei til deg akkurat nå.",
    sent: "Du har ikke sendt noen pakker ennå."
  };

  function sendStartURL() {
    return Pages.join(Pages.state().settings.sendingURL, "index.html");
  }

  // The received-parcels screen opens exact addresses natively, the sent-parcels screen
  // also patterns: the whole send flow opens as an intercepted page from either list.
  function interceptUrls(directionName) {
    return directionName === "sent"
      ? [Pages.addressPattern(Pages.state().settings.sendingURL)]
      : [sendStartURL()];
  }

  function routePayload(directionName) {
    return {
      back: [],
      title: Parcels.direction(directionName).listTitle,
      actions: [Parcels.REFRESH_ACTION],
      interceptUrls: interceptUrls(directionName)
    };
  }

  function searchForm(view) {
    var field = el("input", {
      id: "search-field",
      class: "field-input",
      type: "search",
      name: "q",
      inputmode: "search",
      autocomplete: "off",
      placeholder: "Sporingsnummer eller avsender",
      "aria-label": "Søk etter pakke",
      value: view.filter
    });
    return el("form", {
      class: "search-form",
      role: "search",
      onsubmit: function (event) {
        event.preventDefault();
        view.search(field.value);
      }
    }, [field, el("button", { type: "submit", class: "button", text: "Søk" })]);
  }

  function toolbar(view) {
    return el("div", { class: "toolbar" }, [
      searchForm(view),
      el("button", {
        type: "button",
        class: "button button-secondary js-scan",
        text: "Skann strekkode",
        onclick: function () {
          view.scanning = true;
          Pages.send("scan", {});
        }
      })
    ]);
  }

  function card(directionName, parcel) {
    var info = Parcels.direction(directionName);
    var point = parcel.pickupPoint;
    var expected = Pages.formatDate(parcel.expected);
    return el("article", { class: "card parcel-card", "data-id": parcel.id }, [
      el("div", { class: "parcel-card-head" }, [
        el("a", { class: "parcel-link", href: Parcels.packageURL(directionName, parcel.id) }, [
          el("span", { class: "parcel-party", text: info.partyLabel + " " + (parcel[info.party] || "ukjent") }),
          el("span", { class: "tracking-number", text: parcel.id })
        ]),
        Parcels.statusChip(parcel)
      ]),
      expected || point ? el("dl", { class: "facts" }, [
        expected ? [el("dt", { text: "Forventet" }), el("dd", { text: expected })] : null,
        point ? [el("dt", { text: "Hentested" }), el("dd", { text: point.name || point.unitNumber })] : null
      ]) : null,
      el("div", { class: "button-row" }, [Parcels.shareButton(parcel), Parcels.mapButton(parcel)])
    ]);
  }

  function more() {
    return el("section", { class: "more" }, [
      el("h2", { class: "section-title", text: "Mer" }),
      el("div", { class: "button-row" }, [
        el("a", { class: "button button-secondary", href: sendStartURL(), text: "Send en pakke" }),
        el("button", {
          type: "button", class: "button button-secondary js-profile", text: "Min profil",
          onclick: function () { Pages.send("goToProfile", {}); }
        }),
        el("button", {
          type: "button", class: "button button-secondary js-feedback", text: "Gi tilbakemelding",
          onclick: function () { Pages.send("feedback", {}); }
        })
      ]),
      el("p", { class: "footer-links" }, [
        el("a", { class: "js-customer-service", href: Pages.customerServiceURL(), text: "Kundeservice" })
      ])
    ]);
  }

  function createView(directionName) {
    // `scanning`: the scanner was opened from this page, so the next search is a scanned code.
    var view = { direction: directionName, filter: String(Pages.state().query.q || "").trim(), scanning: false };
    view.show = function () {
      var state = Pages.state();
      if (!state.signedIn) {
        Pages.render(Pages.mount(), Pages.signedOut("Logg inn for å se pakkene dine."));
        return;
      }
      var parcels = state.parcels[directionName].filter(function (parcel) {
        return Parcels.matches(parcel, view.filter);
      });
      Pages.render(Pages.mount(), [
        toolbar(view),
        el("div", { class: "parcel-list", id: "parcel-list" }, parcels.length
          ? parcels.map(function (parcel) { return card(directionName, parcel); })
          : el("p", { class: "empty-state", text: view.filter ? "Ingen pakker passer søket «" + view.filter + "»." : EMPTY_TEXTS[directionName] })),
        more()
      ]);
    };
    view.search = function (q) {
      var text = String(q || "").trim();
      var scanned = view.scanning;
      view.scanning = false;
      if (directionName === "receive" && text !== "") {
        Pages.go(Parcels.searchURL(text, scanned));
        return;
      }
      view.filter = text;
      view.show();
    };
    view.focusSearch = function () {
      var field = global.document.getElementById("search-field");
      if (field) {
        field.focus();
      }
    };
    return view;
  }

  function start(directionName) {
    var view = createView(directionName);
    Parcels.answerNativeEvents(view, {
      search: function (payload) {
        if (typeof payload.q === "string" && payload.q.trim() !== "") {
          view.search(payload.q);
        } else {
          view.focusSearch();
        }
      },
      "navigate-up": function () {}
    });
    Pages.start(function () {
      view.show();
      if (Pages.state().query.focus === "search") {
        view.focusSearch();
      }
      Pages.send("route", routePayload(directionName));
      if (!Pages.state().signedIn) {
        Pages.send("reAuthenticate", {});
      }
    });
  }

  global.ParcelList = { start: start, routePayload: routePayload };
})(this);
