// Sandbox states for rendering pages: a signed-in Norwegian user with parcels, and signed out.

import { ORIGIN } from "./page.mjs";

export const SETTINGS = {
  trakkoURL: `${ORIGIN}/sporing`,
  ravnorIDURL: `${ORIGIN}/id`,
  profileURL: `${ORIGIN}/id/profile`,
  sendingURL: `${ORIGIN}/sporing/sende`,
  pickupPointURL: `${ORIGIN}/pickup`
};

export const USER = {
  username: "demo", name: "Kari Nordmann", email: "kari@example.no", phone: "91234567", phoneCode: "+47", country: "NO"
};

const PICKUP_POINT = {
  unitNumber: "2411", countryCode: "NO", name: "Coop Extra Grünerløkka", address: "Thorvald Meyers gate 40",
  postalCode: "0555", city: "Oslo", latitude: 59.9225, longitude: 10.7589
};

export const RECEIVED = [
  {
    id: "70702005551234567", direction: "receive", sender: "Nettbutikken AS", recipient: "Kari Nordmann",
    status: "ready_for_pickup", statusText: "Klar til henting", expected: "2024-05-03",
    events: [
      { time: "2024-05-02T08:10:00+02:00", description: "Sendingen er sortert", location: "Oslo" },
      { time: "2024-05-03T14:05:00+02:00", description: "Klar til henting på hentestedet", location: "Oslo" }
    ],
    pickupPoint: PICKUP_POINT, weightKg: 1.2
  },
  {
    id: "CV123456789NO", direction: "receive", sender: "Bokhandel «Ord & Bilde»", recipient: "Kari Nordmann",
    status: "in_transit", statusText: "På vei", expected: null, events: [], pickupPoint: null, weightKg: 0.4
  }
];

export const SENT = [
  {
    id: "70702005559876543", direction: "sent", sender: "Kari Nordmann", recipient: "Ola Hansen",
    status: "delivered", statusText: "Levert", expected: "2024-04-20",
    events: [{ time: "2024-04-20T11:00:00+02:00", description: "Sendingen er levert", location: "Bergen" }],
    pickupPoint: null, weightKg: 2
  }
];

export function signedIn(extra = {}) {
  return {
    signedIn: true, user: USER, settings: SETTINGS, query: {},
    parcels: { receive: RECEIVED, sent: SENT }, parcel: null, ...extra
  };
}

export function signedOut(extra = {}) {
  return { signedIn: false, user: null, settings: SETTINGS, query: {}, parcels: { receive: [], sent: [] }, parcel: null, ...extra };
}

// A fetch that answers with `html` for the page's own address, as the sandbox would.
export function fetchAnswering(html) {
  const calls = [];
  const fetch = (address, options) => {
    calls.push({ address, options });
    return Promise.resolve({ ok: true, status: 200, text: () => Promise.resolve(html) });
  };
  return { fetch, calls };
}
