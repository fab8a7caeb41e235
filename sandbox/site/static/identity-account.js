/*
 * The identity provider's account page (id/konto), opened as an intercepted page: a cancel
 * link back to the identity provider, the terms and customer-service links that leave the
 * application, and a log-out that tells the application ("loggedOut"). Needs pages.js.
 */
(function (global) {
  "use strict";

  var Pages = global.Pages;
  var el = Pages.el;

  function idURL(path) {
    return Pages.join(Pages.state().settings.ravnorIDURL, path);
  }

  function show() {
    var state = Pages.state();
    if (!state.signedIn) {
      Pages.render(Pages.mount(), Pages.signedOut("Du er ikke logget inn på Ravnor ID."));
      return;
    }
    Pages.render(Pages.mount(), [
      el("h1", { class: "page-title", text: "Din Ravnor ID" }),
      el("section", { class: "card" }, [
        el("p", { text: state.user ? state.user.name + " (" + state.user.username + ")" : "" }),
        el("ul", { class: "link-list" }, [
          el("li", {}, [el("a", { class: "js-terms", href: idURL("vilkar.html"), text: "Vilkår for Ravnor ID" })]),
          el("li", {}, [el("a", { class: "js-support", href: idURL("kundeservice.html"), text: "Kundeservice" })])
        ])
      ]),
      el("div", { class: "button-stack" }, [
        el("a", { class: "button button-secondary js-cancel", href: idURL("cancel"), text: "Avbryt" }),
        el("button", {
          type: "button", class: "button js-logout", text: "Logg ut av Ravnor ID",
          onclick: function () { Pages.send("loggedOut", {}); }
        })
      ])
    ]);
  }

  function start() {
    Pages.start(show);
  }

  global.IdentityAccount = { start: start };
})(this);
