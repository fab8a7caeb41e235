// The profile page and the buttons that drive the native profile screen.

import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { ORIGIN, loadPage } from "./support/page.mjs";
import { signedIn, signedOut, USER, SETTINGS } from "./support/fixtures.mjs";

const PROFILE = "id/profile.html";

async function open(state = signedIn()) {
  const page = loadPage(PROFILE, { state, url: `${ORIGIN}/id/profile` });
  await page.settle();
  return page;
}

function sent(page) {
  return page.events().map(({ type, payload }) => [type, payload]);
}

describe("profile page", () => {
  it("routesAtTheRootAndOpensTheTermsNatively", async () => {
    const page = await open();
    const [route] = page.eventsOfType("route");
    assert.deepEqual(route.payload.back, []);
    assert.equal(route.payload.title, "Profil");
    assert.deepEqual(route.payload.interceptUrls, [page.find(".js-terms").href]);
    assert.equal(page.find(".js-terms").href, `${SETTINGS.sendingURL}/vilkar.html`);
  });

  it("showsTheUsersDetails", async () => {
    const page = await open();
    for (const text of [USER.name, USER.username, USER.email, "+47 91234567", "Norge"]) {
      assert.ok(page.text().includes(text), text);
    }
  });

  it("aNumberThatCarriesItsCountryCodeIsShownOnce", async () => {
    const page = await open(signedIn({ user: { ...USER, phone: "+4791234567" } }));
    assert.ok(page.text().includes("+4791234567"));
    assert.ok(!page.text().includes("+47 +47"));
  });

  it("aUserWithoutEmailIsToldSo", async () => {
    const page = await open(signedIn({ user: { ...USER, email: null } }));
    assert.match(page.text(), /Ingen e-postadresse registrert/);
  });

  const BUTTONS = [[".js-logout", "loggedOut"], [".js-feedback", "feedback"]];
  for (const [selector, type] of BUTTONS) {
    it(`button ${selector} sends ${type}`, async () => {
      const page = await open();
      page.frames.length = 0;
      page.find(selector).click();
      assert.deepEqual(sent(page), [[type, {}]]);
    });
  }

  it("editingRoutesOneLevelDeepAndItsButtonsDriveTheNativeScreen", async () => {
    const page = await open();
    page.frames.length = 0;
    page.find(".js-edit").click();
    assert.deepEqual(sent(page), [["route", { back: ["Profil"], title: "Rediger profil" }]]);
    assert.equal(page.find("#profile-name").value, USER.name);

    page.frames.length = 0;
    page.find(".js-back").click();
    page.find(".js-save").click();
    assert.deepEqual(sent(page), [["goToProfile", {}], ["goToProfileWithFullReload", {}]]);
  });

  it("navigateUpLeavesTheEditStepAndRoutesBackToTheRoot", async () => {
    const page = await open();
    page.find(".js-edit").click();
    page.frames.length = 0;
    page.trigger("navigate-up", 4, {});
    await page.settle();
    assert.deepEqual(page.confirmations(), ["4"]);
    assert.deepEqual(page.eventsOfType("route").map((envelope) => envelope.payload.back), [[]]);
    assert.ok(page.find(".js-edit"), "the profile is shown again");
    assert.deepEqual(page.navigations, []);
  });

  it("signedOutOffersToLogInAgain", async () => {
    const page = await open(signedOut());
    assert.match(page.text(), /Du er ikke logget inn/);
    page.frames.length = 0;
    page.find(".js-logout").click();
    assert.deepEqual(sent(page), [["loggedOut", {}]]);
  });
});
