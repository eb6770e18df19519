#include "app/menu_dispatch.h"

#include "charts/graphic_report.h"
#include "list_editor/list_editor.h"
#include "reports/summary_report.h"
#include "reports/text_report.h"
#include "rides/ride_chooser.h"
#include "rides/ride_entry_form.h"

namespace spokepad {

namespace {
constexpr ListKind kEditedListOfEntry[] = {ListKind::Bike, ListKind::Start, ListKind::Destination,
                                           ListKind::Route};
}  // namespace

void CarryOutMenuEntry(Context& ctx, int choice) {
  (void)ctx;
  switch (choice) {
    case 1:  // Add Ride Data
      EnterRide(ctx, AddRideMode());
      break;
    case 2:  // Edit Ride Data
      if (int position = ChooseRide(ctx); position != 0) EnterRide(ctx, EditRideMode(position));
      break;
    case 3:  // Delete Ride Data
      if (int position = ChooseRide(ctx); position != 0) DeleteRide(ctx, position);
      break;
    case 4:  // Text Report
      ShowTextReport(ctx);
      break;
    case 5:  // Graphic Report
      ShowGraphicReport(ctx);
      break;
    case 6:  // edit Bike list
    case 7:  // edit Start list
    case 8:  // edit destination list
    case 9:  // edit Route list
      EditNameList(ctx, kEditedListOfEntry[choice - 6]);
      break;
    case 10:  // sUmmary report
      ShowSummaryReport(ctx);
      break;
    default:
      break;
  }
}

}  // namespace spokepad
