// The lists the printed lines of the text report take their names from.
#pragma once
#include "choosing/report_lists.h"
#include "lists/name_list.h"

namespace spokepad {

struct TextReportNames {
  const NameList& starts;
  const NameList& destinations;
  const NameList& routes;
  const ReportBikeList& bikes;
};

}  // namespace spokepad
