/*
 * Turns the grid's shown rows into what the chart draws. Collect walks rows 0 to rows - 1 in
 * order, reads each record line through the ShownLine callback and asks a lambda for an (x, y)
 * pair; a row without a pair is only counted in withoutNumber. BarData's lambda gives x as the
 * bar's place among rows that have a value, and ScatterData's lambda takes x and y from two cells.
 * NumberOf reads a cell through the same sort key the grid orders by, so a cell counts as a number
 * exactly when it sorts as one.
 */
#include "chart/chartdata.h"

#include "cellorder.h"
#include "tokenizer.h"

#include <optional>

using namespace weapondata;

namespace {

// The number a cell stands for, as the grid sorts it.
std::optional<double> NumberOf(std::string_view line, Field field) {
    const CellSortKey key = SortKeyOf(FieldInfo(field), TokenView(line, field));
    if (!key.isNumber)
        return std::nullopt;
    return key.number;
}

template <typename Values>
ChartData Collect(int rows, const ShownLine& line, Values&& values) {
    ChartData data;
    data.points.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const std::string_view text = line(row);
        const auto xy = values(text);
        if (!xy) {
            ++data.withoutNumber;
            continue;
        }
        data.points.push_back({row, std::string(TokenView(text, Identifier)),
                               FireTypeIndexOf(TokenView(text, FireType)), xy->first,
                               xy->second});
    }
    return data;
}

} // namespace

ChartData BarData(int rows, const ShownLine& line, Field field) {
    int bar = 0;
    return Collect(rows, line, [&](std::string_view text) -> std::optional<std::pair<double, double>> {
        const std::optional<double> value = NumberOf(text, field);
        if (!value)
            return std::nullopt;
        // bar grows only for rows that yield a value, so numbers in rows 0, 2 and 5 give x = 0, 1
        // and 2 with no gaps.
        return std::pair{static_cast<double>(bar++), *value};
    });
}

ChartData ScatterData(int rows, const ShownLine& line, Field x, Field y) {
    return Collect(rows, line, [&](std::string_view text) -> std::optional<std::pair<double, double>> {
        const std::optional<double> across = NumberOf(text, x);
        const std::optional<double> up = NumberOf(text, y);
        if (!across || !up)
            return std::nullopt;
        return std::pair{*across, *up};
    });
}

std::string WithoutNumberText(int count) {
    if (count == 0)
        return {};
    return std::to_string(count) + (count == 1 ? " weapon" : " weapons") + " without a number";
}
