// Work state of the 2D encoders that the core sets up and frees.
#pragma once

// Fills the table of 2^0 .. 2^68 as seven base-928 digits each.
void InitCCPowerTable();
// Clears the structured-append part slots without freeing anything.
void InitQRDataParts();
// Frees every part block and clears the slots.
void FreeQRDataParts();
