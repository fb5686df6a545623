/*
 * Sets the starting counts, names and multiplier; with counts of 0, points left in the columns are
 * uncounted.
 */
#include "workspace/ShapeWorkspace.h"

void InitWorkspace(ShapeWorkspace& workspace) {
  workspace.dataCount = 0;
  workspace.shape1EnhCount = 0;
  workspace.shape2EnhCount = 0;
  workspace.magFactor = Real6{{0x81, 0, 0, 0, 0, 0}};  // 1.0
  workspace.shape1Name = "dum-1";
  workspace.shape2Name = "dum-2";
  workspace.searchImage.Clear();
}
