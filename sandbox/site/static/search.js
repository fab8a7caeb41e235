/*
 * Search result for a tracking number or a sender (receive/search.html?q=...&scan=true).
 * Needs parcels.js.
 */
(function (global) {
  "use strict";

  var Pages = global.Pages;
  var Parcels = global.Parcels;
  var el = Pages.el;

  function query() {
    var q = Pages.state().query;
    return { text: String(q.q || "").trim(), scanned: q.scan === "true" };
  }

  function resultCard(parcel) {
    return el("article", { class: "card parcel-card", "data-id": parcel.id }, [
      el("div", { class: "parcel-card-head" }, [
        el("a", { class: "parcel-link", href: Parcels.packageURL("receive", parcel.id) }, [
          el("span", { class: "parcel-party", text: Parcels.title(parcel) }),
          el("span", { class: "tracking-number", text: parcel.id })
        ]),
        Parcels.statusChip(parcel)
      ]),
      el("div", { class: "button-row" }, [Parcels.shareButton(parcel), Parcels.mapButton(parcel)])
    ]);
  }

  function searchForm(text) {
    var field = el("input", {
      id: "search-field", class: "field-input", type: "search", name: "q", value: text,
      autocomplete: "off", placeholder: "Sporingsnummer eller avsender", "aria-label": "Søk etter pakke"
    });
    return el("form", {
      class: "search-form", role: "search",
      onsubmit: function (event) {
        event.preventDefault();
        if (field.value.trim() !== "") {
          Pages.go(Parcels.searchURL(field.value.trim(), false));
        }
      }
    }, [field, el("button", { type: "submit", class: "button", text: "Søk" })]);
  }

  function results(state, q) {
    if (q.text === "") {
      return el("p", { class: "empty-state", text: "Skriv inn et sporingsnummer for å søke." });
    }
    var found = state.parcels.receive.filter(function (parcel) { return Parcels.matches(parcel, q.text); });
    return found.length
      ? el("div", { class: "parcel-list", id: "parcel-list" }, found.map(resultCard))
      : el("p", { class: "empty-state", text: "Ingen treff for «" + q.text + "». Sjekk at sporingsnummeret er riktig." });
  }

  var view = { direction: "receive" };

  view.show = function () {
    var state = Pages.state();
    var q = query();
    if (!state.signedIn) {
      Pages.render(Pages.mount(), Pages.signedOut("Logg inn for å søke blant pakkene dine."));
      return;
    }
    Pages.render(Pages.mount(), [
      searchForm(q.text),
      q.scanned ? el("p", { class: "chip chip-scanned", text: "Skannet strekkode" }) : null,
      results(state, q)
    ]);
  };

  function start() {
    Parcels.answerNativeEvents(view, {
      search: function (payload) {
        var q = typeof payload.q === "string" ? payload.q.trim() : "";
        if (q) {
          Pages.go(Parcels.searchURL(q, false));
        } else {
          var field = global.document.getElementById("search-field");
          if (field) {
            field.focus();
          }
        }
      },
      "navigate-up": function () { Pages.back(Parcels.listURL("receive")); }
    });
    Pages.start(function () {
      view.show();
      Pages.send("route", { back: [Parcels.direction("receive").listTitle], title: Parcels.SEARCH_TITLE });
      if (!Pages.state().signedIn) {
        Pages.send("reAuthenticate", {});
      }
    });
  }

  global.SearchPage = { start: start };
})(this);
