#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "game_key_contents.h"
#include "game_key_under_test.h"
#include "run_counter_operations.h"

namespace zenthoria::settings::testing {

// One operation on the game key, from the values stored before to those stored after.
struct CounterCase {
    const char* title;
    Operation operation;
    KeyContents before;
    std::int32_t argument;  // for kSave: the run counter to store
    std::int32_t result;    // kStart: setCounter after (0 before); kAdvancePic: n
    std::string message;    // empty: no error
    KeyContents after;
};

// Keeps the case's title in test listings instead of a dump of its bytes.
inline void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.title;
}

// Test names from the case titles.
std::string CaseName(const ::testing::TestParamInfo<CounterCase>& param);

// Runs each case on the platform's store. Cases that every store can hold are instantiated with
// the fixture; a platform's own test instantiates it again with cases only its store can hold.
class RunCountersOnStore : public ::testing::TestWithParam<CounterCase> {
  protected:
    std::unique_ptr<GameKeyUnderTest> key_ = MakeGameKeyUnderTest();
};

}  // namespace zenthoria::settings::testing
