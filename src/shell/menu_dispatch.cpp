#include "shell/menu_dispatch.h"

namespace spokepad {

void CarryOutMenuEntry(Context& ctx, int choice) {
  (void)ctx;
  switch (choice) {
    case 1:  // Add Ride Data
      break;
    case 2:  // Edit Ride Data
      break;
    case 3:  // Delete Ride Data
      break;
    case 4:  // Text Report
      break;
    case 5:  // Graphic Report
      break;
    case 6:  // edit Bike list
    case 7:  // edit Start list
    case 8:  // edit destination list
    case 9:  // edit Route list
      break;
    case 10:  // sUmmary report
      break;
    default:
      break;
  }
}

}  // namespace spokepad
