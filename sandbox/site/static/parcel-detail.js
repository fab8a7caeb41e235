/*
 * One parcel (receive/packages/<id>.html, sent/packages/<id>.html): status, pickup point,
 * tracking history, and a sub-step for reporting a problem that keeps its own history entry.
 * Needs parcels.js.
 */
(function (global) {
  "use strict";

  var Pages = global.Pages;
  var Parcels = global.Parcels;
  var el = Pages.el;

  var REPORT_STEP = "avvik";
  var REPORT_TITLE = "Meld fra om avvik";
  var SHARE_ACTION = { action: "share", title: "Del", callbackEvent: "sharePackage" };
  var CANCEL_ACTION = { action: "cancel", title: "Avbryt", callbackEvent: "cancelReport" };
  var REASONS = ["Pakken har ikke kommet", "Pakken er skadet", "Feil hentested", "Annet"];

  function idFromAddress() {
    var name = global.location.pathname.split("/").pop() || "";
    try {
      return decodeURIComponent(name.replace(/\.html$/, ""));
    } catch (error) {
      return name;
    }
  }

  function weightText(kg) {
    return typeof kg === "number" && isFinite(kg) ? String(kg).replace(".", ",") + " kg" : "";
  }

  function sortedEvents(parcel) {
    return (Array.isArray(parcel.events) ? parcel.events.slice() : []).sort(function (a, b) {
      return String(b.time).localeCompare(String(a.time));
    });
  }

  function summary(parcel) {
    var info = Parcels.direction(parcel.direction);
    return el("section", { class: "card parcel-summary" }, [
      el("div", { class: "parcel-card-head" }, [
        el("span", { class: "tracking-number", text: parcel.id }),
        Parcels.statusChip(parcel)
      ]),
      el("dl", { class: "facts" }, [
        el("dt", { text: info.partyLabel }), el("dd", { text: parcel[info.party] || "ukjent" }),
        parcel.expected ? [el("dt", { text: "Forventet" }), el("dd", { text: Pages.formatDate(parcel.expected) })] : null,
        weightText(parcel.weightKg) ? [el("dt", { text: "Vekt" }), el("dd", { text: weightText(parcel.weightKg) })] : null
      ]),
      el("div", { class: "button-row" }, [Parcels.shareButton(parcel)])
    ]);
  }

  function pickupPoint(parcel) {
    var point = parcel.pickupPoint;
    if (!point) {
      return null;
    }
    return el("section", { class: "card pickup-point" }, [
      el("h2", { class: "section-title", text: "Hentested" }),
      el("p", { class: "pickup-name", text: point.name || point.unitNumber }),
      el("p", { class: "muted", text: [point.address, [point.postalCode, point.city].filter(Boolean).join(" ")].filter(Boolean).join(", ") }),
      el("div", { class: "button-row" }, [Parcels.mapButton(parcel)])
    ]);
  }

  function timeline(parcel) {
    var events = sortedEvents(parcel);
    return el("section", { class: "card" }, [
      el("h2", { class: "section-title", text: "Sporingshistorikk" }),
      events.length
        ? el("ol", { class: "timeline" }, events.map(function (event) {
          return el("li", { class: "timeline-item" }, [
            el("p", { class: "timeline-text", text: event.description }),
            el("p", { class: "muted", text: [Pages.formatDateTime(event.time), event.location].filter(Boolean).join(" · ") })
          ]);
        }))
        : el("p", { class: "muted", text: "Ingen hendelser registrert ennå." })
    ]);
  }

  function reportForm(view) {
    var message = el("textarea", { id: "report-message", class: "field-input", name: "message", rows: "4" });
    return el("form", {
      class: "card report-form",
      onsubmit: function (event) {
        event.preventDefault();
        view.reported = true;
        view.closeStep();
      }
    }, [
      el("h2", { class: "section-title", text: "Hva gjelder det?" }),
      el("fieldset", { class: "choices" }, REASONS.map(function (reason, index) {
        return el("label", { class: "choice" }, [
          el("input", { type: "radio", name: "reason", value: reason, checked: index === 0 }),
          " " + reason
        ]);
      })),
      el("label", { class: "field-label", for: "report-message", text: "Beskriv gjerne hva som har skjedd" }),
      message,
      el("div", { class: "button-row" }, [
        el("button", { type: "submit", class: "button", text: "Send inn" }),
        el("button", { type: "button", class: "button button-secondary js-cancel", text: "Avbryt", onclick: function () { view.closeStep(); } })
      ])
    ]);
  }

  function createView(directionName) {
    var view = { direction: directionName, step: null, reported: false };
    var listTitle = Parcels.direction(directionName).listTitle;

    // The pages below this one: the list, and the search page when the parcel came from there.
    function trail() {
      var searchPage = Pages.join(Pages.state().settings.trakkoURL, "receive/search.html");
      var fromSearch = String(global.document.referrer || "").indexOf(searchPage) === 0;
      return fromSearch ? [listTitle, Parcels.SEARCH_TITLE] : [listTitle];
    }

    function parcelTitle() {
      var parcel = Pages.state().parcel;
      return parcel ? Parcels.title(parcel) : "Fant ikke pakken";
    }

    view.route = function () {
      var parcel = Pages.state().parcel;
      if (view.step === REPORT_STEP) {
        return { back: trail().concat(parcelTitle()), title: REPORT_TITLE, actions: [CANCEL_ACTION] };
      }
      return parcel && Pages.state().signedIn
        ? { back: trail(), title: parcelTitle(), actions: [SHARE_ACTION] }
        : { back: trail(), title: parcelTitle() };
    };

    view.show = function () {
      var state = Pages.state();
      var parcel = state.parcel;
      var app = Pages.mount();
      if (!state.signedIn) {
        Pages.render(app, Pages.signedOut("Logg inn for å se denne pakken."));
      } else if (!parcel) {
        Pages.render(app, Pages.notice("error", "Fant ikke pakken",
          "Vi finner ingen pakke med sporingsnummer " + idFromAddress() + "."));
      } else if (view.step === REPORT_STEP) {
        Pages.render(app, [el("h1", { class: "page-title", text: REPORT_TITLE }), reportForm(view)]);
      } else {
        Pages.render(app, [
          view.reported ? Pages.notice("success", "Takk!", "Vi har mottatt meldingen din og ser på saken.") : null,
          summary(parcel),
          pickupPoint(parcel),
          timeline(parcel),
          el("p", { class: "button-row" }, [
            el("button", { type: "button", class: "button button-link js-report", text: REPORT_TITLE, onclick: function () { view.openStep(); } })
          ])
        ]);
      }
    };

    view.changed = function () {
      view.show();
      Pages.send("route", view.route());
    };

    view.openStep = function () {
      global.history.pushState({ step: REPORT_STEP }, "", "#" + REPORT_STEP);
      view.step = REPORT_STEP;
      view.changed();
    };

    // The step's history entry is left with history.back(); popstate then redraws.
    view.closeStep = function () {
      if (view.step) {
        global.history.back();
      }
    };

    view.up = function () {
      if (view.step) {
        view.closeStep();
      } else {
        Pages.back(Parcels.listURL(directionName));
      }
    };
    return view;
  }

  function start(directionName) {
    var view = createView(directionName);
    Parcels.answerNativeEvents(view, {
      search: function (payload) { Parcels.searchFrom(directionName, payload); },
      "navigate-up": function () { view.up(); },
      cancel: function () { view.closeStep(); },
      cancelReport: function () { view.closeStep(); },
      sharePackage: function () {
        var parcel = Pages.state().parcel;
        if (parcel) {
          Pages.send("share", { packageId: parcel.id });
        }
      }
    });
    global.addEventListener("popstate", function (event) {
      view.step = event.state && event.state.step === REPORT_STEP ? REPORT_STEP : null;
      view.changed();
    });
    Pages.start(function () {
      if (global.location.hash === "#" + REPORT_STEP) {
        global.history.replaceState(null, "", global.location.pathname + global.location.search);
      }
      view.show();
      Pages.send("route", view.route());
      if (!Pages.state().signedIn) {
        Pages.send("reAuthenticate", {});
      }
    });
  }

  global.ParcelPage = { start: start };
})(this);
