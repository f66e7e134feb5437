// The main frame's menu and accelerator table (resource 2).
#pragma once

#include "menu_template.h"

namespace orvo {

const MenuTemplate& MainMenu();
const AcceleratorTable& MainAccelerators();

}  // namespace orvo
