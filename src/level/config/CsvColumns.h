#pragma once
// Which members of a row type a sheet column can set, by name. Specialise CsvColumns<T> with
// Members() for each row type; CsvMember::Of picks the conversion from the member's type.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "level/config/CsvConvert.h"

namespace wf {

template <class Row>
struct CsvMember {
    std::string name;
    std::function<bool(Row&, std::string_view)> set;  // false when the text does not fit

    template <class M>
    static CsvMember Of(std::string name, M Row::*member) {
        return {std::move(name), [member](Row& row, std::string_view text) { return CsvConvert::To(text, row.*member); }};
    }
};

template <class Row>
using CsvMemberList = std::vector<CsvMember<Row>>;

template <class Row>
struct CsvColumns;  // static const CsvMemberList<Row>& Members();

}  // namespace wf
