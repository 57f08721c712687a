#pragma once
// Reopening a stored instruction: read it into the shared state, close the start dialog,
// mount its computer, name it in the main window's caption.
void CargarInstruccion();
