/*
 * Works out a test's state from its text and converts the model to and from JSON. Both directions
 * use the same member names, so FromJson reads back what ToJson writes; the parsed state is left
 * out and worked out again.
 */
#include "services/config/ABTestModel.h"

#include "engine/core/Log.h"

namespace wf {

ABTestState ABTestModel::GetState() const {
    // The first answer is kept, so a later change to state goes unseen and the warning is not
    // repeated.
    if (parsedState_) return *parsedState_;
    if (state == "NONE")
        parsedState_ = ABTestState::NONE;
    else if (state == "STOP")
        parsedState_ = ABTestState::STOP;
    else if (state == "RUN")
        parsedState_ = ABTestState::RUN;
    else if (state == "FOCUS")
        parsedState_ = ABTestState::FOCUS;
    else {
        Log::Warning(Str(state, " undefined"));
        parsedState_ = ABTestState::STOP;
    }
    return *parsedState_;
}

nlohmann::json ABTestModel::ToJson() const {
    return {{"abName", abName},         {"listOptName", listOptName}, {"listOptData", listOptData},
            {"percentOpt", percentOpt}, {"percentUser", percentUser}, {"state", state},
            {"focusOpIdx", focusOpIdx}};
}

std::optional<ABTestModel> ABTestModel::FromJson(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, bad text parses to a discarded value, which is not an object either, so
    // both cases end here.
    if (!j.is_object()) return std::nullopt;
    ABTestModel m;
    // Missing members keep their defaults, so "{}" gives percentUser 10 and focusOpIdx -1. A text
    // in place of percentUser throws and rejects the whole model.
    try {
        if (j.contains("abName")) m.abName = j.at("abName").get<std::string>();
        if (j.contains("listOptName")) m.listOptName = j.at("listOptName").get<std::vector<std::string>>();
        if (j.contains("listOptData")) m.listOptData = j.at("listOptData").get<std::vector<std::string>>();
        if (j.contains("percentOpt")) m.percentOpt = j.at("percentOpt").get<std::vector<int>>();
        if (j.contains("percentUser")) m.percentUser = j.at("percentUser").get<int>();
        if (j.contains("state")) m.state = j.at("state").get<std::string>();
        if (j.contains("focusOpIdx")) m.focusOpIdx = j.at("focusOpIdx").get<int>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return m;
}

}  // namespace wf
