/*
 * Checks how records turn into JSON and back. A record lists its fields once, and the same list
 * drives both the writer and the reader, so names and order cannot drift apart. Reading is lenient
 * about single members, which keep their defaults and are counted as problems, but strict about
 * the text as a whole, which must be one JSON object.
 */
#include "framework/storage/JsonFields.h"

#include <gtest/gtest.h>

#include "framework/storage/StorageDataBase.h"

namespace wf {
namespace {

enum class Kind { A = 1, B = 2 };

struct Sample : StorageDataBase {
    int level = 1;
    float speed = 0.5f;
    bool music = true;
    std::string name = "vex";
    std::vector<Kind> kinds;

    // Self is deduced, so the const record in ToJson and the writable one in ReadJson share this
    // list. The order of the calls is the order of the written members.
    template <class V, class Self>
    static void VisitFields(Self& self, V& v) {
        v("level", self.level);
        v("speed", self.speed);
        v("music", self.music);
        v("name", self.name);
        v("kinds", self.kinds);
    }
    nlohmann::ordered_json ToJson() const override {
        JsonFieldWriter w;
        VisitFields(*this, w);
        return w.json;
    }
    void ReadJson(const nlohmann::json& json, std::vector<std::string>& problems) override {
        JsonFieldReader r(json);
        VisitFields(*this, r);
        problems = r.problems;
    }
};

TEST(JsonFields, WritesMembersInOrderWithShortestFloats) {
    Sample s;
    // Widened to double, 0.1f would print as 0.10000000149011612; the writer must give the
    // shortest form. Enum values are written as their numbers.
    s.speed = 0.1f;
    s.kinds = {Kind::B, Kind::A};
    EXPECT_EQ(s.ToJSonString(), R"({"level":1,"speed":0.1,"music":true,"name":"vex","kinds":[2,1]})");
}

TEST(JsonFields, ReadsWhatItCanAndKeepsDefaultsForTheRest) {
    struct Case {
        std::string json;
        int level;
        std::string name;
        size_t problems;
    };
    for (const auto& [json, level, name, problems] : std::vector<Case>{
             {R"({"level":7,"name":"bob","kinds":[1]})", 7, "bob", 0},          // older record: members missing
             {R"({"level":7,"extra":{"x":1},"name":null})", 7, "vex", 0},       // unknown and null members
             {R"({"level":"seven","name":3,"kinds":[1,"x"]})", 1, "vex", 3},    // wrong kinds keep defaults
             {R"({"level":3000000000})", 1, "vex", 1},                           // out of range
             {R"({"level":4.0})", 4, "vex", 0},
             {R"({"speed":1e39,"level":2})", 2, "vex", 1},  // beyond a float: not read as infinity
         }) {
        auto parsed = StorageDataBase::Parse<Sample>(json);
        ASSERT_TRUE(parsed.record) << json;
        EXPECT_EQ(parsed.record->level, level) << json;
        EXPECT_EQ(parsed.record->name, name) << json;
        // The third case counts 3: a text for level, a number for name and one bad list element.
        // 3000000000 exceeds the int limit of 2147483647, while 4.0 is whole and accepted.
        EXPECT_EQ(parsed.problems.size(), problems) << json;
    }
}

TEST(JsonFields, TextThatIsNotAnObjectIsNoRecord) {
    // Besides broken JSON, valid values that are not objects and an object followed by a stray
    // brace are refused, each with an error text.
    for (const char* bad : {"", "{\"level\":", "[1,2]", "null", "\"text\"", "{\"level\":1}}"}) {
        auto parsed = StorageDataBase::Parse<Sample>(bad);
        EXPECT_FALSE(parsed.record) << bad;
        EXPECT_FALSE(parsed.error.empty()) << bad;
    }
}

}  // namespace
}  // namespace wf
