// The page side of the bridge, run in a vm with the DOM shim.

import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readSite, runScripts, decodeBridgeAddress } from "./support/page.mjs";

const JOCKEY = ["static/jockey.js", readSite("static/jockey.js")];

function bridge() {
  return runScripts([JOCKEY]);
}

// The characters a query must not carry raw: they would end the query or change its meaning.
const UNSAFE_IN_QUERY = /[^A-Za-z0-9\-_.!~*'()%]/;

describe("sending events", () => {
  it("eventsSentInOneTurnEachGetTheirOwnFrameWithIncreasingIds", () => {
    const page = bridge();
    page.context.Jockey.send("route", { title: "Mine pakker", back: [] });
    page.context.Jockey.send("scan", {});
    page.context.Jockey.send("share", { packageId: "70702005551234567" });

    assert.equal(page.frames.length, 3);
    const messages = page.frames.map(({ src }) => decodeBridgeAddress(src));
    assert.deepEqual(messages.map((message) => message.host), ["event", "event", "event"]);
    assert.deepEqual(messages.map((message) => message.path), ["0", "1", "2"]);
    assert.deepEqual(messages.map((message) => message.envelope), [
      { id: 0, type: "route", payload: { title: "Mine pakker", back: [] } },
      { id: 1, type: "scan", payload: {} },
      { id: 2, type: "share", payload: { packageId: "70702005551234567" } }
    ]);
    for (const { frame } of page.frames) {
      assert.ok(frame.isConnected, "each frame is in the document when its address is set");
      assert.equal(frame.style.display, "none");
    }
  });

  it("sendWithoutPayloadCarriesAnEmptyObject", () => {
    const page = bridge();
    page.context.Jockey.send("reAuthenticate");
    assert.deepEqual(page.events(), [{ id: 0, type: "reAuthenticate", payload: {} }]);
  });

  it("framesAreRemovedOnceNativeCodeHasHadTimeToSeeThem", () => {
    const page = bridge();
    page.context.Jockey.send("scan", {});
    page.context.Jockey.send("scan", {});
    assert.equal(page.document.querySelectorAll("iframe").length, 2);
    page.timers.advance(5000);
    assert.equal(page.document.querySelectorAll("iframe").length, 0);
    assert.equal(page.events().length, 2, "removing frames loses no recorded message");
  });

  it("rejectsAnEventWithoutAType", () => {
    const page = bridge();
    assert.throws(() => page.context.Jockey.send("", {}), /type/);
    assert.throws(() => page.context.Jockey.send(undefined, {}), /type/);
    assert.equal(page.frames.length, 0);
  });

  const payloadTexts = [
    ["double and single quotes", `Han sa "hei" og 'ha det'`],
    ["backslashes", String.raw`C:\Temp\n\"x\"`],
    ["Norwegian letters and emoji", "Blåbærsyltetøy på Ørland – ✓ 📦"],
    ["ampersand and equals", "a=1&b=2&c"],
    ["hash and question mark", "#top?query#again"],
    ["percent signs and escapes", "100% %41 %zz %"],
    ["plus and spaces", "1 + 1 = 2"],
    ["line breaks and tabs", "linje 1\nlinje 2\r\n\ttab"],
    ["markup", "</script><b>&amp;</b>"],
    ["lone surrogate", "x\ud800y"]
  ];

  for (const [name, text] of payloadTexts) {
    it(`payloadWith ${name} survivesTheRoundTrip`, () => {
      const page = bridge();
      const payload = { phoneNumber: text, nested: { list: [text, 1, true, null] } };
      page.context.Jockey.send("getReceiver", payload);
      const [{ src }] = page.frames;
      const query = src.slice(src.indexOf("?") + 1);
      assert.doesNotMatch(query, UNSAFE_IN_QUERY);
      const decoded = decodeBridgeAddress(src);
      assert.equal(decoded.hash, "", "nothing in the payload starts a fragment");
      assert.deepEqual(decoded.envelope.payload, JSON.parse(JSON.stringify(payload)));
    });
  }
});

describe("confirmations from native code", () => {
  it("triggerCallbackRunsTheSendsCompletionOnce", () => {
    const page = bridge();
    const runs = [];
    page.context.Jockey.send("route", {}, () => runs.push("first"));
    page.context.Jockey.send("scan", {}, () => runs.push("second"));

    page.context.Jockey.triggerCallback("1");
    assert.deepEqual(runs, ["second"]);
    page.context.Jockey.triggerCallback("1");
    page.context.Jockey.triggerCallback("7");
    assert.deepEqual(runs, ["second"], "a repeated or unknown confirmation runs nothing");
    page.context.Jockey.triggerCallback(0);
    assert.deepEqual(runs, ["second", "first"]);
  });

  it("confirmationOfASendWithoutCompletionIsHarmless", () => {
    const page = bridge();
    page.context.Jockey.send("scan", {});
    assert.doesNotThrow(() => page.context.Jockey.triggerCallback("0"));
    assert.doesNotThrow(() => page.context.Jockey.triggerCallback("__proto__"));
  });
});

describe("events from native code", () => {
  it("triggerRunsAPlainHandlerAndConfirmsTheMessage", () => {
    const page = bridge();
    const seen = [];
    page.context.Jockey.on("openPackage", (payload) => seen.push(payload.packageId));
    page.trigger("openPackage", 5, { packageId: "CV123456789NO" });
    assert.deepEqual(seen, ["CV123456789NO"]);
    assert.deepEqual(page.frames.map(({ src }) => src), ["jockey://callback/5"]);
  });

  it("anAsynchronousHandlerConfirmsOnlyWhenItCompletesAndOnlyOnce", () => {
    const page = bridge();
    let complete;
    page.context.Jockey.on("refreshPackages", (payload, done) => { complete = done; });
    page.trigger("refreshPackages", 12, {});
    assert.equal(page.frames.length, 0);
    complete();
    complete();
    assert.deepEqual(page.confirmations(), ["12"]);
  });

  it("severalHandlersGiveOneConfirmationAfterTheLastHasCompleted", () => {
    const page = bridge();
    const order = [];
    let complete;
    page.context.Jockey.on("logout", () => order.push("plain"));
    page.context.Jockey.on("logout", (payload, done) => { order.push("async"); complete = done; });
    page.trigger("logout", 3, {});
    assert.deepEqual(order, ["plain", "async"]);
    assert.deepEqual(page.confirmations(), []);
    complete();
    assert.deepEqual(page.confirmations(), ["3"]);
  });

  it("aTypeWithoutHandlersIsConfirmedAtOnce", () => {
    const page = bridge();
    page.trigger("navigate-up", 0, {});
    assert.deepEqual(page.confirmations(), ["0"]);
  });

  it("aThrowingHandlerIsReportedLetsTheOthersRunAndLeavesTheMessageUnconfirmed", () => {
    const page = bridge();
    const ran = [];
    page.context.Jockey.on("updatePage", () => { throw new Error("broken"); });
    page.context.Jockey.on("updatePage", (payload) => ran.push(payload.page));
    page.trigger("updatePage", 4, { page: "receive" });
    assert.deepEqual(ran, ["receive"]);
    assert.deepEqual(page.confirmations(), []);
    assert.equal(page.errors.length, 1);
    assert.match(page.errors[0], /broken/);
  });

  it("handlersReceiveAnEmptyObjectWhenNativeCodeSendsNoPayload", () => {
    const page = bridge();
    const seen = [];
    page.context.Jockey.on("search", (payload) => seen.push(payload));
    page.trigger("search", 1);
    page.trigger("search", 2, null);
    assert.equal(seen.length, 2);
    assert.deepEqual(seen.map((payload) => Object.keys(payload).length), [0, 0]);
    assert.deepEqual(page.confirmations(), ["1", "2"]);
  });

  it("eventsAndConfirmationsInOneTurnAllReachNativeCode", () => {
    const page = bridge();
    page.context.Jockey.on("refreshPackages", () => page.context.Jockey.send("route", { back: [] }));
    page.trigger("refreshPackages", 9, {});
    page.context.Jockey.send("scan", {});
    assert.deepEqual(page.frames.map(({ src }) => decodeBridgeAddress(src)).map((message) => `${message.host}/${message.path}`),
      ["event/0", "callback/9", "event/1"]);
  });

  it("offRemovesTheHandlersOfAType", () => {
    const page = bridge();
    const seen = [];
    page.context.Jockey.on("search", () => seen.push("search"));
    page.context.Jockey.off("search");
    page.trigger("search", 1, {});
    assert.deepEqual(seen, []);
    assert.deepEqual(page.confirmations(), ["1"]);
  });

  it("rejectsAHandlerThatIsNotAFunction", () => {
    const page = bridge();
    assert.throws(() => page.context.Jockey.on("search", "nope"), { name: "TypeError" });
  });
});
