/*
 * The delivery feedback page that push messages link to (feedback.html?parcel=<id>).
 * Needs parcels.js.
 */
(function (global) {
  "use strict";

  var Pages = global.Pages;
  var Parcels = global.Parcels;
  var el = Pages.el;

  var RATINGS = ["Svært misfornøyd", "Misfornøyd", "Helt greit", "Fornøyd", "Svært fornøyd"];

  function parcelId(query) {
    return String(query.parcel || query.packageId || "").trim();
  }

  function thanks() {
    return [
      Pages.notice("success", "Takk for tilbakemeldingen!", "Svarene dine hjelper oss å levere bedre."),
      el("a", { class: "button", href: Parcels.listURL("receive"), text: "Til Mine pakker" })
    ];
  }

  function form(query) {
    var id = parcelId(query);
    return [
      el("h1", { class: "page-title", text: "Hvordan gikk leveringen?" }),
      id ? el("p", { class: "muted" }, ["Gjelder pakke ", el("span", { class: "tracking-number", text: id })]) : null,
      el("form", { class: "card", method: "get", action: Pages.join(Pages.state().settings.trakkoURL, "feedback.html") }, [
        el("input", { type: "hidden", name: "parcel", value: id }),
        el("input", { type: "hidden", name: "sendt", value: "1" }),
        el("fieldset", { class: "choices rating" }, [
          el("legend", { class: "section-title", text: "Din vurdering" }),
          RATINGS.map(function (label, index) {
            return el("label", { class: "choice" }, [
              el("input", { type: "radio", name: "karakter", value: String(index + 1), required: true }),
              " " + label
            ]);
          })
        ]),
        el("label", { class: "field-label", for: "feedback-comment", text: "Vil du fortelle oss mer?" }),
        el("textarea", { id: "feedback-comment", class: "field-input", name: "kommentar", rows: "4", maxlength: "500" }),
        el("div", { class: "button-row" }, [el("button", { type: "submit", class: "button", text: "Send tilbakemelding" })])
      ])
    ];
  }

  var view = { direction: "receive" };

  view.show = function () {
    var state = Pages.state();
    if (!state.signedIn) {
      Pages.render(Pages.mount(), Pages.signedOut("Logg inn for å gi tilbakemelding."));
      return;
    }
    Pages.render(Pages.mount(), state.query.sendt === "1" ? thanks() : form(state.query));
  };

  function start() {
    Parcels.answerNativeEvents(view, {
      search: function (payload) { Parcels.searchFrom("receive", payload); },
      "navigate-up": function () { Pages.back(Parcels.listURL("receive")); }
    });
    Pages.start(function () {
      view.show();
      Pages.send("route", { back: [], title: "Tilbakemelding" });
      if (!Pages.state().signedIn) {
        Pages.send("reAuthenticate", {});
      }
    });
  }

  global.FeedbackPage = { start: start };
})(this);
