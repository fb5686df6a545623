#pragma once
// The 25-line help screen of command "?"; one character read, then the menu.
void ShowHelp();
