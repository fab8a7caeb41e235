/*
 * Sending a parcel (sende/): start, receiver lookup, payment, receipt and terms pages.
 * The flow's choices travel from page to page as query parameters (size, phone, name).
 * Needs pages.js.
 */
(function (global) {
  "use strict";

  var Pages = global.Pages;
  var el = Pages.el;

  var SIZES = [
    { id: "liten", label: "Liten pakke", detail: "Opptil 5 kg, maks 35 × 25 × 12 cm", price: 79 },
    { id: "medium", label: "Mellomstor pakke", detail: "Opptil 10 kg, maks 60 × 40 × 35 cm", price: 129 },
    { id: "stor", label: "Stor pakke", detail: "Opptil 25 kg, maks 120 × 60 × 60 cm", price: 199 }
  ];
  var PAGES = { start: "index.html", receiver: "mottaker.html", payment: "betaling.html", receipt: "kvittering.html", terms: "vilkar.html" };
  var NO_PHONE_NUMBER = "no phone number";
  // After the receipt has gone out the page leaves for the drop-off points on the map.
  var DROP_OFF_ADDRESS = "geo:59.9111,10.7528?q=" + encodeURIComponent("Ravnor innleveringssted");
  var DROP_OFF_DELAY_MS = 2000;

  // The payment page lives on the payment terminal's host; the others beside the start page.
  function pageURL(step) {
    var settings = Pages.state().settings;
    return step === "payment" ? settings.paymentURL : Pages.join(settings.sendingURL, PAGES[step]);
  }

  // Patterns for the pages that open natively on top of the send start page.
  function interceptUrls() {
    return ["receiver", "payment", "receipt", "terms"].map(function (step) {
      return Pages.addressPattern(pageURL(step));
    });
  }

  function choices() {
    var q = Pages.state().query;
    var size = SIZES.filter(function (entry) { return entry.id === q.size; })[0] || SIZES[0];
    return { size: size, phone: String(q.phone || "").trim(), name: String(q.name || "").trim(), email: String(q.epost || "").trim() };
  }

  function hidden(name, value) {
    return el("input", { type: "hidden", name: name, value: value });
  }

  function carried(current) {
    return [hidden("size", current.size.id), hidden("phone", current.phone), hidden("name", current.name)];
  }

  function price(size) {
    return size.price + " kr";
  }

  function receiverText(current) {
    if (!current.phone) {
      return "Ingen mottaker valgt ennå.";
    }
    return current.name ? current.name + ", " + current.phone : current.phone;
  }

  function field(id, label, props) {
    return el("div", { class: "field" }, [
      el("label", { class: "field-label", for: id, text: label }),
      el("input", Object.assign({ id: id, class: "field-input" }, props))
    ]);
  }

  function sizeChoices(current) {
    return el("fieldset", { class: "card choices" }, [
      el("legend", { class: "section-title", text: "Størrelse" }),
      SIZES.map(function (size) {
        return el("label", { class: "choice choice-size" }, [
          el("input", { type: "radio", name: "size", value: size.id, checked: size.id === current.size.id }),
          el("span", { class: "choice-text" }, [
            el("strong", { text: size.label + " – " + price(size) }),
            el("span", { class: "muted", text: size.detail })
          ])
        ]);
      })
    ]);
  }

  function showStart() {
    var state = Pages.state();
    var current = choices();
    if (!state.signedIn && state.query.forceAuth === "true") {
      Pages.render(Pages.mount(), Pages.signedOut("Du må være logget inn for å sende en pakke."));
      return;
    }
    var problem = el("div", { id: "send-problem" });
    Pages.render(Pages.mount(), [
      el("h1", { class: "page-title", text: "Send pakke" }),
      problem,
      el("form", {
        id: "send-form", method: "get", action: pageURL("payment"),
        onsubmit: function (event) {
          if (!current.phone) {
            event.preventDefault();
            Pages.render(problem, Pages.notice("error", "Mottaker mangler", "Velg hvem pakken skal til før du går videre."));
          }
        }
      }, [
        sizeChoices(current),
        el("section", { class: "card" }, [
          el("h2", { class: "section-title", text: "Mottaker" }),
          el("p", { class: "js-receiver", text: receiverText(current) }),
          hidden("phone", current.phone),
          hidden("name", current.name),
          el("button", {
            type: "submit", class: "button button-secondary js-choose-receiver", formaction: pageURL("receiver"),
            formnovalidate: true, text: current.phone ? "Endre mottaker" : "Velg mottaker"
          })
        ]),
        el("section", { class: "card" }, [
          el("h2", { class: "section-title", text: "Avsender" }),
          el("p", { text: state.user ? [state.user.name, state.user.phone].filter(Boolean).join(", ") : "Logg inn for å fylle inn avsender automatisk." })
        ]),
        el("label", { class: "choice" }, [
          el("input", { type: "checkbox", name: "vilkar", value: "ja", required: true }),
          " Jeg godtar ",
          el("a", { class: "js-terms", href: pageURL("terms"), text: "vilkårene for sending" })
        ]),
        el("div", { class: "button-row" }, [el("button", { type: "submit", class: "button", text: "Til betaling" })])
      ])
    ]);
  }

  function showReceiver() {
    var current = choices();
    var status = el("div", { id: "receiver-status" });
    Pages.render(Pages.mount(), [
      el("h1", { class: "page-title", text: "Hvem skal pakken til?" }),
      status,
      el("form", { class: "card", method: "get", action: pageURL("start") }, [
        hidden("size", current.size.id),
        field("receiver-name", "Navn", { type: "text", name: "name", autocomplete: "name", value: current.name }),
        field("receiver-phone", "Mobilnummer", { type: "tel", name: "phone", autocomplete: "tel", required: true, value: current.phone }),
        el("div", { class: "button-row" }, [
          el("button", {
            type: "button", class: "button button-secondary js-lookup", text: "Hent fra kontakter",
            onclick: function () { Pages.send("lookupReceiver", {}); }
          }),
          el("button", { type: "submit", class: "button", text: "Bruk mottaker" })
        ])
      ])
    ]);
  }

  function fillReceiver(payload) {
    var number = String(payload.phoneNumber === undefined || payload.phoneNumber === null ? "" : payload.phoneNumber).trim();
    var status = global.document.getElementById("receiver-status");
    var input = global.document.getElementById("receiver-phone");
    if (!input || !status) {
      return;
    }
    if (number === "" || number === NO_PHONE_NUMBER) {
      Pages.render(status, Pages.notice("error", "Fant ikke noe nummer", "Kontakten du valgte har ikke noe telefonnummer."));
      return;
    }
    input.value = number;
    Pages.render(status, Pages.notice("success", null, "Nummeret er hentet fra kontaktene dine."));
  }

  function showPayment() {
    var current = choices();
    var app = Pages.mount();
    if (!current.phone) {
      Pages.render(app, [
        Pages.notice("error", "Mottaker mangler", "Velg mottaker før du betaler."),
        el("a", { class: "button", href: pageURL("receiver") + "?size=" + encodeURIComponent(current.size.id), text: "Velg mottaker" })
      ]);
      return;
    }
    Pages.render(app, [
      el("h1", { class: "page-title", text: "Betaling" }),
      el("section", { class: "card" }, [
        el("dl", { class: "facts" }, [
          el("dt", { text: "Pakke" }), el("dd", { text: current.size.label }),
          el("dt", { text: "Mottaker" }), el("dd", { text: receiverText(current) }),
          el("dt", { text: "Å betale" }), el("dd", { class: "price", text: price(current.size) })
        ])
      ]),
      // The card fields carry no names: nothing typed into them leaves the page.
      el("form", { class: "card", method: "get", action: pageURL("receipt") }, [
        carried(current),
        field("card-number", "Kortnummer", { type: "text", inputmode: "numeric", autocomplete: "cc-number", placeholder: "1234 5678 9012 3456", required: true }),
        el("div", { class: "field-row" }, [
          field("card-expiry", "Utløper", { type: "text", inputmode: "numeric", autocomplete: "cc-exp", placeholder: "MM/ÅÅ", required: true }),
          field("card-cvc", "CVC", { type: "text", inputmode: "numeric", autocomplete: "cc-csc", placeholder: "123", required: true })
        ]),
        el("p", { class: "muted", text: "Testmiljø: ingen kort blir belastet." }),
        el("div", { class: "button-row" }, [el("button", { type: "submit", class: "button", text: "Betal " + price(current.size) })])
      ])
    ]);
  }

  function shipmentNumber(current) {
    var text = current.size.id + "|" + current.phone + "|" + current.name;
    var hash = 7;
    for (var i = 0; i < text.length; i += 1) {
      hash = (hash * 31 + text.charCodeAt(i)) % 1000000000;
    }
    return "CV" + String(hash).padStart(9, "0") + "NO";
  }

  function leaveForDropOff() {
    global.location.assign(DROP_OFF_ADDRESS);
  }

  function showReceipt() {
    var state = Pages.state();
    var current = choices();
    var number = el("p", { class: "tracking-number", text: shipmentNumber(current) });
    if (state.query.sendt === "1") {
      Pages.render(Pages.mount(), [
        Pages.notice("success", "Kvitteringen er sendt", current.email ? "Vi har sendt kvitteringen til " + current.email + "." : "Kvitteringen er sendt."),
        el("section", { class: "card" }, [
          el("h2", { class: "section-title", text: "Sendingsnummer" }),
          number,
          el("p", { text: "Lever pakken på et innleveringssted innen sju dager. Vi viser deg stedene i nærheten." })
        ]),
        el("div", { class: "button-row" }, [
          el("button", { type: "button", class: "button js-drop-off", text: "Vis innleveringssteder", onclick: leaveForDropOff })
        ])
      ]);
      global.setTimeout(leaveForDropOff, DROP_OFF_DELAY_MS);
      return;
    }
    Pages.render(Pages.mount(), [
      el("h1", { class: "page-title", text: "Betalingen er gjennomført" }),
      el("section", { class: "card" }, [
        el("h2", { class: "section-title", text: "Sendingsnummer" }),
        number,
        el("dl", { class: "facts" }, [
          el("dt", { text: "Pakke" }), el("dd", { text: current.size.label }),
          el("dt", { text: "Mottaker" }), el("dd", { text: receiverText(current) }),
          el("dt", { text: "Betalt" }), el("dd", { text: price(current.size) })
        ])
      ]),
      el("form", { id: "receipt-form", class: "card", method: "get", action: pageURL("receipt") }, [
        carried(current),
        hidden("sendt", "1"),
        field("receipt-email", "Send kvittering til e-post", {
          type: "email", name: "epost", autocomplete: "email", required: true, value: state.user && state.user.email ? state.user.email : ""
        }),
        el("div", { class: "button-row" }, [el("button", { type: "submit", class: "button", text: "Send kvittering" })])
      ])
    ]);
  }

  var SHOW = { start: showStart, receiver: showReceiver, payment: showPayment, receipt: showReceipt, terms: function () {} };

  function start(step) {
    var show = SHOW[step] || SHOW.start;
    var handlers = {
      "navigate-up": function () { Pages.back(pageURL("start")); },
      logout: function () {
        Pages.render(Pages.mount(), Pages.signedOut("Du er logget ut."));
      }
    };
    if (step === "receiver") {
      handlers.getReceiver = fillReceiver;
    }
    Pages.answerAll(handlers);
    Pages.start(function () {
      show();
      if (step === "start") {
        Pages.send("route", { back: [], title: "Send pakke", interceptUrls: interceptUrls() });
        if (!Pages.state().signedIn && Pages.state().query.forceAuth === "true") {
          Pages.send("reAuthenticate", {});
        }
      }
    });
  }

  global.SendFlow = { start: start, interceptUrls: interceptUrls, DROP_OFF_ADDRESS: DROP_OFF_ADDRESS };
})(this);
