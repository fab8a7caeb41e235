// The parcel pages: lists, one parcel, search and feedback, driven as native code drives them.

import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { ORIGIN, readSite, injectState, loadPage } from "./support/page.mjs";
import { signedIn, signedOut, fetchAnswering, SETTINGS, RECEIVED, SENT } from "./support/fixtures.mjs";
import { interceptMatches, lastAction } from "./support/route.mjs";

const RECEIVE = "sporing/receive.html";
const SENT_LIST = "sporing/sent.html";
const PACKAGE = "sporing/receive/packages/_package.html";
const SENT_PACKAGE = "sporing/sent/packages/_package.html";
const NAVIGATION_WAIT_MS = 1000;

async function open(page, options = {}) {
  const loaded = loadPage(page, { state: signedIn(options.extra), ...options });
  await loaded.settle();
  loaded.frames.length = 0;
  return loaded;
}

function openPackage(parcel, options = {}) {
  const page = parcel.direction === "sent" ? SENT_PACKAGE : PACKAGE;
  return open(page, { url: `${ORIGIN}/sporing/${parcel.direction}/packages/${parcel.id}.html`, extra: { parcel }, ...options });
}

describe("received-parcels list", () => {
  it("onLoadSendsRouteAtTheRootWithTitleAndARefreshButton", async () => {
    const page = loadPage(RECEIVE, { state: signedIn() });
    await page.settle();
    const [first, ...rest] = page.events();
    assert.equal(first.type, "route");
    assert.deepEqual(first.payload.back, []);
    assert.equal(first.payload.title, "Mine pakker");
    assert.deepEqual(lastAction(first.payload), { action: "refresh", title: "Oppdater", callbackEvent: "refresh" });
    assert.deepEqual(rest, [], "a signed-in page asks for nothing else");
  });

  it("theSendLinkIsListedExactlyForTheReceivedParcelsScreen", async () => {
    const page = loadPage(RECEIVE, { state: signedIn() });
    const [route] = page.eventsOfType("route");
    const sendLink = page.findAll("a").find((link) => link.textContent === "Send en pakke");
    assert.ok(route.payload.interceptUrls.includes(sendLink.href));
  });

  it("showsACardPerParcelWithItsStatusChip", async () => {
    const page = await open(RECEIVE);
    const cards = page.findAll(".parcel-card");
    assert.deepEqual(cards.map((card) => card.getAttribute("data-id")), RECEIVED.map((parcel) => parcel.id));
    assert.deepEqual(page.findAll(".parcel-card .chip").map((chip) => [chip.className, chip.textContent]), [
      ["chip chip-ready-for-pickup", "Klar til henting"],
      ["chip chip-in-transit", "På vei"]
    ]);
    assert.equal(page.find(".parcel-link").href, `${ORIGIN}/sporing/receive/packages/${RECEIVED[0].id}.html`);
  });

  it("signedOutShowsTheSignedOutStateAndAsksForANewSession", async () => {
    const page = loadPage(RECEIVE, { state: signedOut() });
    await page.settle();
    assert.deepEqual(page.events().map((envelope) => envelope.type), ["route", "reAuthenticate"]);
    assert.equal(page.findAll(".parcel-card").length, 0);
    assert.match(page.text(), /Du er ikke logget inn/);
  });

  const BUTTONS = [
    [".js-scan", "scan", {}],
    [".parcel-card .js-share", "share", { packageId: RECEIVED[0].id }],
    [".parcel-card .js-map", "map", { unitNumber: "2411", countryCode: "NO" }],
    [".js-profile", "goToProfile", {}],
    [".js-feedback", "feedback", {}]
  ];
  for (const [selector, type, payload] of BUTTONS) {
    it(`button ${selector} sends ${type}`, async () => {
      const page = await open(RECEIVE);
      page.find(selector).click();
      assert.deepEqual(page.events().map(({ type: sent, payload: data }) => [sent, data]), [[type, payload]]);
    });
  }

  it("aParcelWithoutPickupPointHasNoMapButton", async () => {
    const page = await open(RECEIVE);
    assert.equal(page.find(`.parcel-card[data-id=${RECEIVED[1].id}] .js-map`), null);
  });

  it("theCustomerServiceLinkLeavesTheApplication", async () => {
    const page = await open(RECEIVE);
    const link = new URL(page.find(".js-customer-service").href);
    assert.equal(link.host, "127.0.0.1:48080");
    assert.equal(link.searchParams.get("target"), "external");
  });

  it("openPackageIsConfirmedBeforeThePageMovesToTheParcel", async () => {
    const page = await open(RECEIVE);
    page.trigger("openPackage", 4, { packageId: "CV123456789NO" });
    await page.settle();
    assert.deepEqual(page.confirmations(), ["4"]);
    assert.deepEqual(page.navigations, [], "the page waits before it leaves");
    await page.settle(NAVIGATION_WAIT_MS);
    assert.deepEqual(page.navigations, [{ kind: "assign", url: `${ORIGIN}/sporing/receive/packages/CV123456789NO.html` }]);
  });

  const SEARCHES = [
    ["a tracking number", { q: "CV 1234" }, false, `${ORIGIN}/sporing/receive/search.html?q=CV%201234`],
    ["a scanned code", { q: "70702005551234567" }, true, `${ORIGIN}/sporing/receive/search.html?q=70702005551234567&scan=true`],
    ["text that needs escaping", { q: "a&b=c#d" }, false, `${ORIGIN}/sporing/receive/search.html?q=a%26b%3Dc%23d`]
  ];
  for (const [name, payload, scanned, address] of SEARCHES) {
    it(`searchFor ${name} opensTheSearchPage`, async () => {
      const page = await open(RECEIVE);
      if (scanned) page.find(".js-scan").click();
      page.trigger("search", 2, payload);
      await page.settle(NAVIGATION_WAIT_MS);
      assert.ok(page.confirmations().includes("2"));
      assert.deepEqual(page.navigations, [{ kind: "assign", url: address }]);
    });
  }

  it("searchWithoutTextFocusesTheSearchField", async () => {
    const page = await open(RECEIVE);
    page.trigger("search", 3, {});
    await page.settle(NAVIGATION_WAIT_MS);
    assert.equal(page.document.activeElement, page.find("#search-field"));
    assert.deepEqual(page.confirmations(), ["3"]);
    assert.deepEqual(page.navigations, []);
  });

  it("refreshPackagesReloadsTheListFromTheServerAndThenConfirms", async () => {
    const fresh = signedIn({ parcels: { receive: [{ ...RECEIVED[1], sender: "Ny </script> avsender" }], sent: [] } });
    const server = fetchAnswering(injectState(readSite(RECEIVE), fresh));
    const page = await open(RECEIVE, { fetch: server.fetch });
    page.trigger("refreshPackages", 7, {});
    await page.settle();
    assert.equal(server.calls.length, 1);
    assert.equal(server.calls[0].address, `${ORIGIN}/${RECEIVE}`);
    assert.equal(server.calls[0].options.credentials, "same-origin");
    assert.deepEqual(page.findAll(".parcel-card").map((card) => card.getAttribute("data-id")), [RECEIVED[1].id]);
    assert.equal(page.find(".parcel-party").textContent, "Fra Ny </script> avsender");
    assert.deepEqual(page.confirmations(), ["7"]);
  });

  const FAILED_REFRESHES = [
    ["the network fails", () => Promise.reject(new Error("offline"))],
    ["the answer has no state", () => Promise.resolve({ ok: true, text: () => Promise.resolve("<html>login</html>") })]
  ];
  for (const [name, fetch] of FAILED_REFRESHES) {
    it(`refreshPackagesStaysUnconfirmedWhen ${name}`, async () => {
      const page = await open(RECEIVE, { fetch });
      page.trigger("refreshPackages", 8, {});
      await page.settle();
      assert.deepEqual(page.confirmations(), []);
      assert.match(page.find(".notice-error").textContent, /Kunne ikke oppdatere/);
      assert.equal(page.findAll(".parcel-card").length, RECEIVED.length, "the old list stays");
    });
  }

  it("theRefreshButtonsCallbackEventIsAnswered", async () => {
    const server = fetchAnswering(injectState(readSite(RECEIVE), signedIn()));
    const page = await open(RECEIVE, { fetch: server.fetch });
    page.trigger("refresh", 11, {});
    await page.settle();
    assert.deepEqual(page.confirmations(), ["11"]);
  });

  const UPDATES = [["receive", 1], ["sent", 0], [undefined, 1]];
  for (const [pageName, fetches] of UPDATES) {
    it(`updatePageFor ${pageName} reloads ${fetches} timesAndConfirms`, async () => {
      const server = fetchAnswering(injectState(readSite(RECEIVE), signedIn()));
      const page = await open(RECEIVE, { fetch: server.fetch });
      page.trigger("updatePage", 5, pageName === undefined ? {} : { page: pageName });
      await page.settle();
      assert.equal(server.calls.length, fetches);
      assert.deepEqual(page.confirmations(), ["5"]);
    });
  }

  it("logoutShowsTheSignedOutStateWithoutAskingForANewSession", async () => {
    const page = await open(RECEIVE);
    page.trigger("logout", 6, {});
    await page.settle();
    assert.match(page.text(), /Du er ikke logget inn/);
    assert.equal(page.findAll(".parcel-card").length, 0);
    assert.deepEqual(page.events(), []);
    assert.deepEqual(page.confirmations(), ["6"]);
  });

  it("navigateUpAtTheRootIsConfirmedAndStaysPut", async () => {
    const page = await open(RECEIVE);
    page.trigger("navigate-up", 9, {});
    await page.settle(NAVIGATION_WAIT_MS);
    assert.deepEqual(page.confirmations(), ["9"]);
    assert.deepEqual(page.navigations, []);
  });
});

describe("sent-parcels list", () => {
  it("routesWithItsTitleAndInterceptsTheWholeSendFlow", async () => {
    const page = loadPage(SENT_LIST, { state: signedIn() });
    const [route] = page.eventsOfType("route");
    assert.equal(route.payload.title, "Sendte pakker");
    assert.equal(lastAction(route.payload).callbackEvent, "refresh");
    const patterns = route.payload.interceptUrls;
    const sendLink = page.findAll("a").find((link) => link.textContent === "Send en pakke");
    const cases = [
      [sendLink.href, true],
      [`${SETTINGS.sendingURL}/betaling.html?size=liten&phone=%2B47`, true],
      [`${SETTINGS.sendingURL}/?forceAuth=true`, true],
      [SETTINGS.sendingURL.toUpperCase(), true],
      [`${SETTINGS.sendingURL}x/index.html`, false],
      [`http://example.com/?${SETTINGS.sendingURL}`, false],
      [`${ORIGIN}/sporing/sent.html`, false]
    ];
    for (const [address, expected] of cases) assert.equal(interceptMatches(patterns, address), expected, address);
  });

  it("showsTheSentParcelsWithTheirRecipient", async () => {
    const page = await open(SENT_LIST);
    assert.deepEqual(page.findAll(".parcel-card").map((card) => card.getAttribute("data-id")), SENT.map((parcel) => parcel.id));
    assert.equal(page.find(".parcel-party").textContent, "Til Ola Hansen");
    assert.equal(page.find(".parcel-link").href, `${ORIGIN}/sporing/sent/packages/${SENT[0].id}.html`);
  });

  it("searchFiltersTheListInPlace", async () => {
    const page = await open(SENT_LIST, { extra: { parcels: { receive: [], sent: [...SENT, { ...SENT[0], id: "CV987654321NO", recipient: "Per" }] } } });
    page.trigger("search", 1, { q: "cv987" });
    await page.settle(NAVIGATION_WAIT_MS);
    assert.deepEqual(page.findAll(".parcel-card").map((card) => card.getAttribute("data-id")), ["CV987654321NO"]);
    assert.deepEqual(page.navigations, []);
    assert.deepEqual(page.confirmations(), ["1"]);
  });

  it("updatePageForTheSentPageReloads", async () => {
    const server = fetchAnswering(injectState(readSite(SENT_LIST), signedIn()));
    const page = await open(SENT_LIST, { fetch: server.fetch });
    page.trigger("updatePage", 2, { page: "sent" });
    await page.settle();
    assert.equal(server.calls.length, 1);
    assert.deepEqual(page.confirmations(), ["2"]);
  });
});

describe("one parcel", () => {
  it("routesOneLevelBelowTheListWithTheParcelsTitleAndAShareButton", async () => {
    const page = loadPage(PACKAGE, { state: signedIn({ parcel: RECEIVED[0] }), url: `${ORIGIN}/sporing/receive/packages/${RECEIVED[0].id}.html` });
    const [route] = page.eventsOfType("route");
    assert.deepEqual(route.payload.back, ["Mine pakker"]);
    assert.equal(route.payload.title, "Pakke fra Nettbutikken AS");
    assert.deepEqual(lastAction(route.payload), { action: "share", title: "Del", callbackEvent: "sharePackage" });
  });

  it("showsTheTrackingHistoryNewestFirst", async () => {
    const page = await openPackage(RECEIVED[0]);
    assert.deepEqual(page.findAll(".timeline-text").map((item) => item.textContent),
      ["Klar til henting på hentestedet", "Sendingen er sortert"]);
  });

  it("theMapAndShareButtonsSendThePickupPointAndTheParcel", async () => {
    const page = await openPackage(RECEIVED[0]);
    page.find(".pickup-point .js-map").click();
    page.find(".parcel-summary .js-share").click();
    assert.deepEqual(page.events().map(({ type, payload }) => [type, payload]), [
      ["map", { unitNumber: "2411", countryCode: "NO" }],
      ["share", { packageId: RECEIVED[0].id }]
    ]);
  });

  it("theShareBarButtonsCallbackEventSharesTheParcel", async () => {
    const page = await openPackage(RECEIVED[0]);
    page.trigger("sharePackage", 3, {});
    await page.settle();
    assert.deepEqual(page.events().map(({ type, payload }) => [type, payload]), [["share", { packageId: RECEIVED[0].id }]]);
    assert.deepEqual(page.confirmations(), ["3"]);
  });

  const CLOSERS = [["cancel"], ["cancelReport"], ["navigate-up"]];
  for (const [closer] of CLOSERS) {
    it(`theReportStepRoutesTwoLevelsDeepWithAvbrytAndClosesOn ${closer}`, async () => {
      const page = await openPackage(RECEIVED[0]);
      page.find(".js-report").click();
      const [open] = page.eventsOfType("route");
      assert.deepEqual(open.payload.back, ["Mine pakker", "Pakke fra Nettbutikken AS"]);
      assert.equal(open.payload.title, "Meld fra om avvik");
      assert.deepEqual(lastAction(open.payload), { action: "cancel", title: "Avbryt", callbackEvent: "cancelReport" });
      assert.ok(page.find(".report-form"));

      page.trigger(closer, 20, {});
      await page.settle();
      const routes = page.eventsOfType("route");
      assert.equal(routes.length, 2);
      assert.deepEqual(routes[1].payload.back, ["Mine pakker"]);
      assert.equal(page.find(".report-form"), null);
      assert.equal(page.window.location.hash, "");
      assert.deepEqual(page.confirmations(), ["20"]);
      assert.deepEqual(page.navigations, [], "closing the step stays on the page");
    });
  }

  it("sendingAReportThanksTheUserOnTheParcel", async () => {
    const page = await openPackage(RECEIVED[0]);
    page.find(".js-report").click();
    page.find(".report-form button[type=submit]").click();
    await page.settle();
    assert.equal(page.find(".report-form"), null);
    assert.match(page.find(".notice-success").textContent, /Takk/);
  });

  const UPS = [
    ["from the list", `${ORIGIN}/sporing/receive.html`, { kind: "back", url: null }],
    ["directly", "", { kind: "assign", url: `${ORIGIN}/sporing/receive.html` }]
  ];
  for (const [name, referrer, navigation] of UPS) {
    it(`navigateUpOnAParcelOpened ${name} returnsToTheList`, async () => {
      const page = await openPackage(RECEIVED[0], { referrer });
      page.trigger("navigate-up", 1, {});
      await page.settle(NAVIGATION_WAIT_MS);
      assert.deepEqual(page.navigations, [navigation]);
      assert.deepEqual(page.confirmations(), ["1"]);
    });
  }

  it("aParcelOpenedFromTheSearchPageRoutesBelowTheSearch", async () => {
    const referrer = `${ORIGIN}/sporing/receive/search.html?q=CV1`;
    const page = loadPage(PACKAGE, { state: signedIn({ parcel: RECEIVED[1] }), url: `${ORIGIN}/sporing/receive/packages/${RECEIVED[1].id}.html`, referrer });
    await page.settle();
    page.find(".js-report").click();
    assert.deepEqual(page.eventsOfType("route").map((envelope) => envelope.payload.back), [
      ["Mine pakker", "Søk"],
      ["Mine pakker", "Søk", "Pakke fra Bokhandel «Ord & Bilde»"]
    ]);
  });

  it("anUnknownParcelSaysSoAndOffersNoButtons", async () => {
    const page = loadPage(PACKAGE, { state: signedIn({ parcel: null }), url: `${ORIGIN}/sporing/receive/packages/XX000000000NO.html` });
    await page.settle();
    assert.match(page.text(), /Fant ikke pakken/);
    assert.match(page.text(), /XX000000000NO/);
    const [route] = page.eventsOfType("route");
    assert.deepEqual(route.payload, { back: ["Mine pakker"], title: "Fant ikke pakken" });
  });

  it("aSentParcelRoutesBelowTheSentListAndSearchesThere", async () => {
    const loaded = loadPage(SENT_PACKAGE, { state: signedIn({ parcel: SENT[0] }), url: `${ORIGIN}/sporing/sent/packages/${SENT[0].id}.html` });
    const [route] = loaded.eventsOfType("route");
    assert.deepEqual(route.payload.back, ["Sendte pakker"]);
    assert.equal(route.payload.title, "Pakke til Ola Hansen");
    loaded.trigger("search", 1, { q: "CV9" });
    await loaded.settle(NAVIGATION_WAIT_MS);
    assert.deepEqual(loaded.navigations, [{ kind: "assign", url: `${ORIGIN}/sporing/sent.html?q=CV9` }]);
  });

  it("openPackageMovesToTheOtherParcel", async () => {
    const page = await openPackage(RECEIVED[0]);
    page.trigger("openPackage", 2, { packageId: RECEIVED[1].id });
    await page.settle(NAVIGATION_WAIT_MS);
    assert.deepEqual(page.navigations, [{ kind: "assign", url: `${ORIGIN}/sporing/receive/packages/${RECEIVED[1].id}.html` }]);
  });
});

describe("search page", () => {
  function openSearch(query) {
    const url = `${ORIGIN}/sporing/receive/search.html?${new URLSearchParams(query)}`;
    return open("sporing/receive/search.html", { url, extra: { query } });
  }

  it("routesBelowTheListAndFindsTheParcelByPartOfItsNumber", async () => {
    const loaded = loadPage("sporing/receive/search.html", { state: signedIn({ query: { q: "cv 123" } }) });
    await loaded.settle();
    assert.deepEqual(loaded.eventsOfType("route")[0].payload, { back: ["Mine pakker"], title: "Søk" });
    assert.deepEqual(loaded.findAll(".parcel-card").map((card) => card.getAttribute("data-id")), ["CV123456789NO"]);
  });

  it("marksAScannedCode", async () => {
    const page = await openSearch({ q: RECEIVED[0].id, scan: "true" });
    assert.match(page.text(), /Skannet strekkode/);
    assert.equal(page.findAll(".parcel-card").length, 1);
  });

  it("saysWhenNothingMatches", async () => {
    const page = await openSearch({ q: "ZZ999" });
    assert.match(page.text(), /Ingen treff for «ZZ999»/);
  });

  it("aNewSearchFromNativeCodeOpensItsResult", async () => {
    const page = await openSearch({ q: "ZZ999" });
    page.trigger("search", 1, { q: "CV1" });
    await page.settle(NAVIGATION_WAIT_MS);
    assert.deepEqual(page.navigations, [{ kind: "assign", url: `${ORIGIN}/sporing/receive/search.html?q=CV1` }]);
  });
});

describe("feedback page", () => {
  it("asksAboutTheParcelFromThePushMessage", async () => {
    const loaded = loadPage("sporing/feedback.html", { state: signedIn({ query: { parcel: RECEIVED[0].id } }) });
    await loaded.settle();
    assert.deepEqual(loaded.eventsOfType("route")[0].payload, { back: [], title: "Tilbakemelding" });
    assert.match(loaded.text(), new RegExp(RECEIVED[0].id));
    assert.equal(loaded.find("input[name=parcel]").value, RECEIVED[0].id);
    assert.equal(loaded.findAll("input[name=karakter]").length, 5);
  });

  it("thanksAfterSending", async () => {
    const page = await open("sporing/feedback.html", { extra: { query: { parcel: "X", sendt: "1" } } });
    assert.match(page.text(), /Takk for tilbakemeldingen/);
    assert.equal(page.find("form"), null);
  });
});
