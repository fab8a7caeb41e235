#pragma once

// How the tracking service reaches the recipient of a share.
enum RVNShareType : int {
    RVNShareTypeSMS = 0,    // by SMS: the recipient has no app
    RVNShareTypeEmail = 1,  // by e-mail: the recipient has no app
    RVNShareTypePush = 2,   // inside the app, by push message
    RVNShareTypeNone = 3,   // no method named; the channel follows from the recipient's values
};
