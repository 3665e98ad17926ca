#pragma once

#include "platform/text_lines.h"
#include "screens/complex_form.h"

/// The F1 help of each Complex Search entry and where its box stands.
namespace quandry {

/// The help of an entry and where its box goes (top and left from 0, -1 centres).
struct EntryHelp {
  TextLines lines;
  int top;
  int left;
  TextLines more = {};  // the second page F1 in the box opens
};
EntryHelp entryHelp(FormEntry entry);

}  // namespace quandry
