#pragma once
// A stored player record: a StorageDataBase with a change event (nothing raises it yet).

#include <functional>

#include "framework/storage/StorageDataBase.h"

namespace wf {

class UserDataBase : public StorageDataBase {
public:
    std::function<void()> OnDataChanged;
};

}  // namespace wf
