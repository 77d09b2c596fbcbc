/*
 * Builds an HTML table of category codes: the constructor writes the header row under the coded
 * name, and each Add call appends one row for a code.
 */
#include "model/code_table.h"

using html::Cell;

CodeTable::CodeTable(std::string_view coded) {
  table_.Row({Cell::Bold("[" + std::string(coded) + "] "), Cell::Markup(" <b>[low] </b>"),
              Cell::Markup(" <b>[high] </b>"), Cell::Markup(" <b>[freq] </b>")});
}

void CodeTable::Add(const Session& session, double code, double low, double high, double count,
                    const ValueLabels& labels) {
  table_.Row({Cell::Number(session, code), Cell::Labelled(session, low, labels), Cell::Labelled(session, high, labels),
              Cell::Number(session, count)});
}
