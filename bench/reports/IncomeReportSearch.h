#pragma once

class w_bb;

// What the income report window does for "检索", and what its pages then need: the retrieve into
// the control (sorted, grouped, laid out), the pages, every assembly's sum and the grand total
// once. Returns the number of pages.
int searchAndLayOut(w_bb& window);
