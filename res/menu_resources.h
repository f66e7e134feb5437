// The main frame's menu and accelerator table (resource 2).
#pragma once

#include "menu_template.h"

const MenuTemplate& MainMenu();
const AcceleratorTable& MainAccelerators();
