/*
 * The user's profile page (id/profile): the identity record, a sub-step for editing it,
 * and the buttons that drive the native profile screen. Needs pages.js.
 */
(function (global) {
  "use strict";

  var Pages = global.Pages;
  var el = Pages.el;

  var EDIT_STEP = "rediger";
  var TITLE = "Profil";
  var EDIT_TITLE = "Rediger profil";
  var COUNTRIES = { NO: "Norge", DK: "Danmark", SE: "Sverige" };

  function termsURL() {
    return Pages.join(Pages.state().settings.sendingURL, "vilkar.html");
  }

  function bridgeButton(text, type, className) {
    return el("button", {
      type: "button", class: "button " + className, text: text,
      onclick: function () { Pages.send(type, {}); }
    });
  }

  function initials(name) {
    return String(name || "?").split(/\s+/).filter(Boolean).slice(0, 2).map(function (part) {
      return part.charAt(0).toUpperCase();
    }).join("");
  }

  // The number may already carry its country code.
  function phoneText(user) {
    var phone = String(user.phone || "");
    return phone.charAt(0) === "+" ? phone : [user.phoneCode, phone].filter(Boolean).join(" ");
  }

  function details(user) {
    return el("section", { class: "card profile-card" }, [
      el("div", { class: "profile-head" }, [
        el("span", { class: "avatar", "aria-hidden": "true", text: initials(user.name) }),
        el("div", {}, [
          el("h1", { class: "page-title", text: user.name || user.username }),
          el("p", { class: "muted", text: user.username })
        ])
      ]),
      el("dl", { class: "facts" }, [
        el("dt", { text: "E-post" }), el("dd", { text: user.email || "Ingen e-postadresse registrert" }),
        el("dt", { text: "Mobil" }), el("dd", { text: phoneText(user) || "Ikke registrert" }),
        el("dt", { text: "Land" }), el("dd", { text: COUNTRIES[user.country] || user.country || "" })
      ])
    ]);
  }

  function mainView(view, user) {
    return [
      details(user),
      el("div", { class: "button-stack" }, [
        el("button", { type: "button", class: "button button-secondary js-edit", text: EDIT_TITLE, onclick: function () { view.openStep(); } }),
        bridgeButton("Gi tilbakemelding", "feedback", "button-secondary js-feedback"),
        bridgeButton("Logg ut", "loggedOut", "js-logout")
      ]),
      el("p", { class: "footer-links" }, [
        el("a", { class: "js-terms", href: termsURL(), text: "Vilkår og personvern" }),
        el("a", { class: "js-customer-service", href: Pages.customerServiceURL(), text: "Kundeservice" })
      ])
    ];
  }

  function field(id, label, props) {
    return el("div", { class: "field" }, [
      el("label", { class: "field-label", for: id, text: label }),
      el("input", Object.assign({ id: id, class: "field-input" }, props))
    ]);
  }

  function editView(user) {
    return [
      el("h1", { class: "page-title", text: EDIT_TITLE }),
      el("form", { class: "card", onsubmit: function (event) { event.preventDefault(); Pages.send("goToProfileWithFullReload", {}); } }, [
        field("profile-name", "Navn", { type: "text", name: "name", autocomplete: "name", value: user.name || "" }),
        field("profile-email", "E-post", { type: "email", name: "email", autocomplete: "email", value: user.email || "" }),
        field("profile-phone", "Mobil", { type: "tel", name: "phone", autocomplete: "tel", value: user.phone || "" }),
        el("div", { class: "button-row" }, [
          el("button", { type: "submit", class: "button js-save", text: "Lagre endringer" }),
          bridgeButton("Tilbake til profilen", "goToProfile", "button-secondary js-back")
        ])
      ])
    ];
  }

  function createView() {
    var view = { step: null };

    view.route = function () {
      return view.step === EDIT_STEP
        ? { back: [TITLE], title: EDIT_TITLE }
        : { back: [], title: TITLE, interceptUrls: [termsURL()] };
    };

    view.show = function () {
      var state = Pages.state();
      if (!state.signedIn || !state.user) {
        Pages.render(Pages.mount(), [
          Pages.signedOut("Logg inn på nytt for å se profilen din."),
          el("div", { class: "button-stack" }, [bridgeButton("Logg inn på nytt", "loggedOut", "js-logout")])
        ]);
        return;
      }
      Pages.render(Pages.mount(), view.step === EDIT_STEP ? editView(state.user) : mainView(view, state.user));
    };

    view.changed = function () {
      view.show();
      Pages.send("route", view.route());
    };

    view.openStep = function () {
      global.history.pushState({ step: EDIT_STEP }, "", "#" + EDIT_STEP);
      view.step = EDIT_STEP;
      view.changed();
    };
    return view;
  }

  function start() {
    var view = createView();
    Pages.answerAll({
      "navigate-up": function () {
        if (view.step) {
          global.history.back();
        }
      },
      refreshPackages: function () {
        return Pages.reloadState().then(function () { view.show(); });
      },
      logout: function () {
        global.SANDBOX_STATE = { signedIn: false, settings: Pages.state().settings };
        view.show();
      }
    });
    global.addEventListener("popstate", function (event) {
      view.step = event.state && event.state.step === EDIT_STEP ? EDIT_STEP : null;
      view.changed();
    });
    Pages.start(function () {
      if (global.location.hash === "#" + EDIT_STEP) {
        global.history.replaceState(null, "", global.location.pathname + global.location.search);
      }
      view.changed();
    });
  }

  global.ProfilePage = { start: start };
})(this);
