#pragma once
// One A/B test: its options (names and data texts), the weights of the options, the percent of new
// users who enter it and its state ("NONE", "STOP", "RUN", "FOCUS"). Stored as JSON.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/config/ABTestState.h"

namespace wf {

struct ABTestModel {
    std::string abName;
    std::vector<std::string> listOptName;
    std::vector<std::string> listOptData;
    std::vector<int> percentOpt;
    int percentUser = 10;
    std::string state = "FOCUS";
    int focusOpIdx = -1;

    // The state read from its text on first use; a text that names none is STOP, with a warning.
    ABTestState GetState() const;

    nlohmann::json ToJson() const;
    // nullopt when the text is not a model.
    static std::optional<ABTestModel> FromJson(const std::string& text);

  private:
    mutable std::optional<ABTestState> parsedState_;
};

}  // namespace wf
