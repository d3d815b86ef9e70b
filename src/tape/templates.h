// The block templates of the "Add block", "Insert block at cursor" and popup
// submenus: which block each submenu position makes.
#pragma once

// What a submenu position stands for: a block ID (or tplPokes) that
// TTape::AddBlock makes from its template, a command of its own, or a
// separator.
enum : int {
  tplNone = -1,          // a separator
  tplDataFromFile = -2,  // "Data from file...": a Pure data block read from a file
  tplCsw = -3,           // "CSW recording...": an imported CSW file
};

// The template of submenu position (separators count); tplNone outside the
// submenu.
int AddBlockIds(int position);
