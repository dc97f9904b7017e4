#pragma once

// What the chart draws of the grid's rows: for each weapon shown that has a
// number in the chosen columns, its row, identifier, fire type and values,
// in the grid's order; and how many have none.

#include "weaponrecord.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A weapon drawn: a bar, or a point of the scatter.
struct ChartPoint {
    int row;                // in the grid as it shows its rows
    std::string identifier; // a copy: the line may change before a repaint
    int fireType;           // the index of its fire type's choice
    double x;               // the scatter's horizontal value
    double y;               // the bar's value, or the scatter's vertical one
};

struct ChartData {
    std::vector<ChartPoint> points;
    int withoutNumber = 0; // weapons left out: a cell that is not a number
};

// The record line of a shown row, by the row.
using ShownLine = std::function<std::string_view(int row)>;

// The bars of one field: a weapon for each shown row whose cell is a number.
ChartData BarData(int rows, const ShownLine& line, weapondata::Field field);

// The points of two fields: a weapon for each shown row whose cells are both
// numbers.
ChartData ScatterData(int rows, const ShownLine& line, weapondata::Field x,
                      weapondata::Field y);

// "3 weapons without a number", "1 weapon without a number"; empty for none.
std::string WithoutNumberText(int count);
