#include "workspace/ShapeWorkspace.h"

ShapeWorkspace workspace;

void InitWorkspace() {
  workspace.dataCount = 0;
  workspace.shape1EnhCount = 0;
  workspace.shape2EnhCount = 0;
  workspace.magFactor = Real6{{0x81, 0, 0, 0, 0, 0}};  // 1.0
  workspace.shape1Name = "dum-1";
  workspace.shape2Name = "dum-2";
  workspace.searchImage.Clear();
}

void ResetWorkspace() {
  workspace = ShapeWorkspace{};
}
