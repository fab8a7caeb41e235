// The sending pages: intercept patterns, forced log-in, receiver lookup, payment and receipt.

import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { ORIGIN, loadPage } from "./support/page.mjs";
import { signedIn, signedOut, SETTINGS, USER } from "./support/fixtures.mjs";
import { interceptMatches } from "./support/route.mjs";

const START = "sporing/sende/index.html";
const RECEIVER = "sporing/sende/mottaker.html";
const PAYMENT = "sporing/sende/betaling.html";
const RECEIPT = "sporing/sende/kvittering.html";
const CHOSEN = { size: "medium", phone: "+47 912 34 567", name: "Ola Hansen" };
const RECEIPT_WAIT_MS = 5000;

async function open(page, state) {
  const loaded = loadPage(page, { state });
  await loaded.settle();
  loaded.frames.length = 0;
  return loaded;
}

describe("send start page", () => {
  it("routesAtTheRootAndInterceptsEachPageOfTheFlowButItself", async () => {
    const page = loadPage(START, { state: signedIn() });
    await page.settle();
    const [route] = page.eventsOfType("route");
    assert.deepEqual(route.payload.back, []);
    assert.equal(route.payload.title, "Send pakke");
    const patterns = route.payload.interceptUrls;
    const addresses = [
      page.find(".js-terms").href,
      page.find(".js-choose-receiver").getAttribute("formaction"),
      page.find("#send-form").getAttribute("action"),
      `${SETTINGS.sendingURL}/kvittering.html`
    ];
    assert.equal(new Set(addresses).size, 4);
    for (const address of addresses) {
      assert.ok(interceptMatches(patterns, address), address);
      assert.ok(interceptMatches(patterns, `${address}?size=liten&phone=%2B4791234567`), `${address} with a query`);
      assert.ok(interceptMatches(patterns, address.toUpperCase()), `${address} in capitals`);
      assert.ok(!interceptMatches(patterns, `https://example.com/${address}`), `${address} behind another address`);
    }
    assert.ok(!interceptMatches(patterns, `${SETTINGS.sendingURL}/index.html`), "the start page itself loads in place");
  });

  const SIGN_INS = [
    ["forced and signed out", signedOut({ query: { forceAuth: "true" } }), true],
    ["not forced and signed out", signedOut(), false],
    ["forced and signed in", signedIn({ query: { forceAuth: "true" } }), false]
  ];
  for (const [name, state, asks] of SIGN_INS) {
    it(`when ${name} ${asks ? "asksForANewSession" : "showsTheForm"}`, async () => {
      const page = loadPage(START, { state });
      await page.settle();
      assert.equal(page.eventsOfType("reAuthenticate").length, asks ? 1 : 0);
      assert.equal(page.find("#send-form") === null, asks);
    });
  }

  it("carriesTheChosenReceiverAndSizeIntoTheForm", async () => {
    const page = await open(START, signedIn({ query: CHOSEN }));
    assert.equal(page.find("input[name=phone]").value, CHOSEN.phone);
    assert.equal(page.find("input[name=name]").value, CHOSEN.name);
    assert.ok(page.find("input[value=medium]").checked);
    assert.match(page.find(".js-receiver").textContent, /Ola Hansen, \+47 912 34 567/);
    assert.match(page.text(), new RegExp(USER.name));
  });

  it("goingToPaymentWithoutAReceiverIsStoppedWithAMessage", async () => {
    const page = await open(START, signedIn());
    const submit = new page.context.Event("submit", { cancelable: true });
    page.find("#send-form").dispatchEvent(submit);
    assert.ok(submit.defaultPrevented);
    assert.match(page.find(".notice-error").textContent, /Mottaker mangler/);
  });
});

describe("receiver lookup page", () => {
  it("asksNativeCodeForAContactAndFillsInTheAnsweredNumber", async () => {
    const page = await open(RECEIVER, signedIn({ query: { size: "stor" } }));
    page.find(".js-lookup").click();
    assert.deepEqual(page.events().map(({ type, payload }) => [type, payload]), [["lookupReceiver", {}]]);

    page.trigger("getReceiver", 0, { phoneNumber: "+47 912 34 567" });
    await page.settle();
    assert.equal(page.find("#receiver-phone").value, "+47 912 34 567");
    assert.deepEqual(page.confirmations(), ["0"]);
    assert.equal(page.find("input[name=size]").value, "stor", "the chosen size goes along");
  });

  const NO_NUMBERS = [["no phone number"], [""], [null]];
  for (const [answer] of NO_NUMBERS) {
    it(`aContactWithoutNumber (${JSON.stringify(answer)}) leavesTheFieldAndSaysSo`, async () => {
      const page = await open(RECEIVER, signedIn());
      page.find("#receiver-phone").value = "400 00 000";
      page.trigger("getReceiver", 1, { phoneNumber: answer });
      await page.settle();
      assert.equal(page.find("#receiver-phone").value, "400 00 000");
      assert.match(page.find(".notice-error").textContent, /ikke noe telefonnummer/);
      assert.deepEqual(page.confirmations(), ["1"]);
    });
  }
});

describe("payment page", () => {
  it("showsThePriceAndSendsNoCardFieldAlong", async () => {
    const page = await open(PAYMENT, signedIn({ query: CHOSEN }));
    assert.match(page.text(), /Betal 129 kr/);
    for (const id of ["card-number", "card-expiry", "card-cvc"]) {
      assert.equal(page.find(`#${id}`).getAttribute("name"), null, `${id} is not submitted`);
    }
    assert.equal(page.find("form").getAttribute("action"), `${SETTINGS.sendingURL}/kvittering.html`);
  });

  it("withoutAReceiverSendsTheUserBackToChooseOne", async () => {
    const page = await open(PAYMENT, signedIn({ query: { size: "liten" } }));
    assert.match(page.text(), /Mottaker mangler/);
    assert.equal(page.find("a.button").href, `${SETTINGS.sendingURL}/mottaker.html?size=liten`);
  });
});

describe("receipt page", () => {
  it("offersToSendTheReceiptToTheUsersAddress", async () => {
    const page = await open(RECEIPT, signedIn({ query: CHOSEN }));
    assert.equal(page.find("#receipt-email").value, USER.email);
    assert.equal(page.find("input[name=sendt]").value, "1");
    assert.match(page.find(".tracking-number").textContent, /^CV\d{9}NO$/);
    await page.settle(RECEIPT_WAIT_MS);
    assert.deepEqual(page.navigations, [], "nothing happens before the receipt is sent");
  });

  it("afterSendingTheReceiptLeavesForAnAddressThatIsNotHttp", async () => {
    const page = await open(RECEIPT, signedIn({ query: { ...CHOSEN, sendt: "1", epost: "kari@example.no" } }));
    assert.match(page.text(), /kvitteringen til kari@example\.no/);
    await page.settle(RECEIPT_WAIT_MS);
    assert.equal(page.navigations.length, 1);
    const target = new URL(page.navigations[0].url);
    assert.ok(!["http:", "https:"].includes(target.protocol), target.href);
  });

  it("theShipmentNumberIsTheSameOnEveryVisit", async () => {
    const first = await open(RECEIPT, signedIn({ query: CHOSEN }));
    const second = await open(RECEIPT, signedIn({ query: CHOSEN }));
    const other = await open(RECEIPT, signedIn({ query: { ...CHOSEN, phone: "+4740000000" } }));
    const number = (page) => page.find(".tracking-number").textContent;
    assert.equal(number(first), number(second));
    assert.notEqual(number(first), number(other));
  });
});

describe("every send page", () => {
  for (const page of [START, RECEIVER, PAYMENT, RECEIPT, "sporing/sende/vilkar.html"]) {
    it(`${page} goesBackToTheStartOnNavigateUpWhenOpenedDirectly`, async () => {
      const loaded = await open(page, signedIn({ query: CHOSEN }));
      loaded.trigger("navigate-up", 3, {});
      await loaded.settle(1000);
      assert.deepEqual(loaded.confirmations(), ["3"]);
      assert.deepEqual(loaded.navigations.filter((entry) => entry.url && entry.url.startsWith("http")),
        [{ kind: "assign", url: `${ORIGIN}/sporing/sende/index.html` }]);
    });
  }
});
