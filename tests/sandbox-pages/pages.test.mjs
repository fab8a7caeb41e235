// Every hosted page: how it names itself, takes the injected state, and renders.

import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, statSync } from "node:fs";
import path from "node:path";
import { SITE, ORIGIN, STATE_PLACEHOLDER, readSite, loadPage } from "./support/page.mjs";
import { signedIn, signedOut, RECEIVED, SENT } from "./support/fixtures.mjs";
import { assertRouteShape } from "./support/route.mjs";

function filesBelow(folder, extension) {
  return readdirSync(folder).flatMap((name) => {
    const full = path.join(folder, name);
    if (statSync(full).isDirectory()) return filesBelow(full, extension);
    return full.endsWith(extension) ? [path.relative(SITE, full)] : [];
  });
}

const HTML_PAGES = filesBelow(SITE, ".html");
const BRIDGE_PAGES = HTML_PAGES.filter((page) => readSite(page).includes("/static/jockey.js"));

// Each page with the address it is served at and the state its address implies.
const RENDERED = [
  { page: "sporing/receive.html" },
  { page: "sporing/sent.html" },
  { page: "sporing/receive/packages/_package.html", url: `${ORIGIN}/sporing/receive/packages/${RECEIVED[0].id}.html`, extra: { parcel: RECEIVED[0] } },
  { page: "sporing/sent/packages/_package.html", url: `${ORIGIN}/sporing/sent/packages/${SENT[0].id}.html`, extra: { parcel: SENT[0] } },
  { page: "sporing/receive/search.html", url: `${ORIGIN}/sporing/receive/search.html?q=CV123&scan=true`, extra: { query: { q: "CV123", scan: "true" } } },
  { page: "sporing/feedback.html", url: `${ORIGIN}/sporing/feedback.html?parcel=${RECEIVED[0].id}`, extra: { query: { parcel: RECEIVED[0].id } } },
  { page: "sporing/sende/index.html" },
  { page: "sporing/sende/mottaker.html" },
  { page: "sporing/sende/betaling.html", extra: { query: { size: "medium", phone: "+4791234567", name: "Ola" } } },
  { page: "sporing/sende/kvittering.html", extra: { query: { size: "medium", phone: "+4791234567", name: "Ola" } } },
  { page: "sporing/sende/vilkar.html" },
  { page: "sporing/sende/hjemlevering.html" },
  { page: "sporing/sende/toll.html" },
  { page: "id/profile.html", url: `${ORIGIN}/id/profile` },
  { page: "id/konto.html", url: `${ORIGIN}/id/konto` }
];

describe("every page", () => {
  it("theRenderTableCoversEveryPageThatUsesTheBridge", () => {
    assert.deepEqual(RENDERED.map((entry) => entry.page).sort(), [...BRIDGE_PAGES].sort());
  });

  for (const page of HTML_PAGES) {
    it(`${page} namesItselfInNorwegianAndLoadsNothingFromOutside`, () => {
      const html = readSite(page);
      assert.match(html, /<html lang="nb">/);
      const title = /<meta name="app-title" content="([^"]+)">/.exec(html);
      assert.ok(title && title[1].trim() !== "", "has a meta app-title");
      assert.match(html, /<link rel="stylesheet" href="\/static\/carrier\.css">/);
      for (const [, address] of html.matchAll(/<(?:script|link)\b[^>]*\b(?:src|href)="([^"]+)"/g)) {
        assert.match(address, /^\/static\/[\w-]+\.(?:js|css)$/, `${address} comes from the site itself`);
      }
    });
  }

  for (const page of BRIDGE_PAGES) {
    it(`${page} takesTheStateOnceWhereTheServerPutsIt`, () => {
      const html = readSite(page);
      assert.equal(html.split(STATE_PLACEHOLDER).length - 1, 1);
      assert.ok(html.includes(`<script>window.SANDBOX_STATE = ${STATE_PLACEHOLDER};</script>`));
      assert.ok(html.indexOf(STATE_PLACEHOLDER) < html.indexOf("/static/jockey.js"), "the state comes before the scripts");
    });
  }

  it("theSendPagesNameThemselvesApart", () => {
    const titles = HTML_PAGES.filter((page) => page.startsWith("sporing/sende/") && !page.includes("sende/sende/"))
      .map((page) => /<meta name="app-title" content="([^"]+)">/.exec(readSite(page))[1]);
    assert.equal(new Set(titles).size, titles.length, titles.join(", "));
  });

  it("pageScriptsNeverTurnTextIntoMarkup", () => {
    for (const script of filesBelow(path.join(SITE, "static"), ".js")) {
      assert.doesNotMatch(readSite(script), /innerHTML|outerHTML|insertAdjacentHTML|document\.write|\beval\(/, script);
    }
  });
});

describe("rendering with the injected state", () => {
  const STATES = [["signed in", signedIn], ["signed out", signedOut]];
  for (const { page, url, extra } of RENDERED) {
    for (const [name, makeState] of STATES) {
      it(`${page} rendersWhen ${name} withoutErrorsAndSendsWellFormedEvents`, async () => {
        const loaded = loadPage(page, { state: makeState(extra), url });
        await loaded.settle();
        assert.deepEqual(loaded.errors, []);
        assert.doesNotMatch(loaded.find("#app").textContent, /Laster/, "the page replaced its placeholder");
        const ids = loaded.events().map((envelope) => envelope.id);
        assert.deepEqual(ids, ids.map((id, index) => index), "ids count up from 0");
        for (const envelope of loaded.eventsOfType("route")) assertRouteShape(envelope.payload);
      });
    }
  }

  it("injectedTextIsShownAsTextNeverAsMarkup", async () => {
    const parcel = { ...RECEIVED[1], sender: '<img src=x onerror="alert(1)"></script>' };
    const loaded = loadPage("sporing/receive.html", { state: signedIn({ parcels: { receive: [parcel], sent: [] } }) });
    await loaded.settle();
    assert.equal(loaded.findAll("img").length, 0);
    assert.match(loaded.find(".parcel-party").textContent, /<img src=x onerror="alert\(1\)"><\/script>/);
  });

  it("aPageServedWithoutStateStillRendersSignedOut", async () => {
    const loaded = loadPage("sporing/receive.html");
    await loaded.settle();
    assert.deepEqual(loaded.errors, []);
    assert.match(loaded.text(), /Du er ikke logget inn/);
  });
});

describe("forwarding pages", () => {
  const FORWARDS = [
    ["sporing/sende/sende/index.html", `${ORIGIN}/sporing/sende/sende/?forceAuth=true`, `${ORIGIN}/sporing/sende/index.html?forceAuth=true`],
    ["sporing/receive/feedback.html", `${ORIGIN}/sporing/receive/feedback.html?parcel=CV123456789NO`, `${ORIGIN}/sporing/feedback.html?parcel=CV123456789NO`]
  ];
  for (const [page, url, target] of FORWARDS) {
    it(`${page} forwardsKeepingTheQuery`, () => {
      const loaded = loadPage(page, { url });
      assert.deepEqual(loaded.navigations, [{ kind: "replace", url: target }]);
    });
  }
});
