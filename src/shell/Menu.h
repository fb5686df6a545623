#pragma once
// The ten-line menu and status screen.
void ShowMenu();
