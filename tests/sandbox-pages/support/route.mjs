// Checks shared by the page tests: the shape of a "route" payload and intercept matching.

import assert from "node:assert/strict";

const ROUTE_KEYS = new Set(["back", "lastPage", "actions", "interceptUrls", "title"]);

export function assertRouteShape(payload) {
  assert.equal(typeof payload, "object");
  for (const key of Object.keys(payload)) assert.ok(ROUTE_KEYS.has(key), `unexpected route key ${key}`);
  if ("back" in payload) {
    assert.ok(Array.isArray(payload.back), "back is a list of titles");
    for (const title of payload.back) assert.equal(typeof title, "string");
  }
  if ("title" in payload) assert.equal(typeof payload.title, "string");
  if ("lastPage" in payload) assert.equal(typeof payload.lastPage, "boolean");
  if ("actions" in payload) {
    assert.ok(Array.isArray(payload.actions));
    for (const action of payload.actions) {
      for (const key of ["action", "title", "callbackEvent"]) assert.equal(typeof action[key], "string", `action ${key}`);
    }
  }
  if ("interceptUrls" in payload) {
    assert.ok(Array.isArray(payload.interceptUrls));
    for (const pattern of payload.interceptUrls) {
      assert.equal(typeof pattern, "string");
      assert.doesNotThrow(() => new RegExp(pattern, "i"), `intercept pattern ${pattern} compiles`);
    }
  }
}

// An intercept pattern read as the native side reads it: a case-insensitive regular
// expression that must match at the start of the address.
export function interceptMatches(patterns, address) {
  return patterns.some((pattern) => {
    try {
      return new RegExp(`^(?:${pattern})`, "i").test(address);
    } catch {
      return false;
    }
  });
}

export function lastAction(payload) {
  return payload.actions[payload.actions.length - 1];
}
