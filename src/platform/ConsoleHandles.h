#pragma once
// Binds the standard channels to the process's standard input and output handles.
void BindConsoleHandles();
