#pragma once
#include "ui/ChildPanelBase.h"

// The second copy of the child-panel base had the same fields and behaviour; one body serves both names.
using ChildPanel_UIFollow = ChildPanelBase;
