#pragma once

#include <memory>

#include "game_key_contents.h"
#include "settings/settings_store.h"

namespace zenthoria::settings::testing {

// The game key in the settings store of the platform the tests run on, laid out before a case and
// checked after it in the store's own medium.
class GameKeyUnderTest {
  public:
    GameKeyUnderTest() = default;
    GameKeyUnderTest(const GameKeyUnderTest&) = delete;
    GameKeyUnderTest& operator=(const GameKeyUnderTest&) = delete;
    virtual ~GameKeyUnderTest() = default;

    // The store the game's operations run on.
    virtual SettingsStore& Store() = 0;
    // Replaces the whole key by exactly these values; nullopt removes the key.
    virtual void Put(const KeyContents& contents) = 0;
    // Expects the key to hold exactly these values; nullopt: no key. A settings file must also
    // list them in this order, as the game writes them; the registry keeps no order.
    virtual void ExpectHolds(const KeyContents& expected) = 0;
};

// The platform's store with no game key yet: a settings file in a temporary folder on Linux, the
// current user's registry on Windows (its game key is deleted now and when the object goes).
std::unique_ptr<GameKeyUnderTest> MakeGameKeyUnderTest();

}  // namespace zenthoria::settings::testing
