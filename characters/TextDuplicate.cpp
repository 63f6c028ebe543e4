/*
 * Assigns the text only when the two labels differ.
 */
#include "characters/TextDuplicate.h"

#include "ui/Text.h"

void TextDuplicate::Update() {
  if (a && b && b->text != a->text) b->text = a->text;
}
