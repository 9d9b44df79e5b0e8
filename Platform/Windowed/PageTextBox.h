#pragma once

class InputField;
class World;

// A canvas cannot raise a phone's keyboard; the page's own text box over the focused field can
// (lanedash-page.js). What is typed into it comes back as SDL's text events and deletes.

// Shows the box over the field and focuses it; hides and blurs it when there is no field.
void ShowPageTextBox(const World& world, const InputField* field);
// Hands SDL one delete made in the box, if any is waiting: before the frame's events are read.
void PushOnePageErase();
