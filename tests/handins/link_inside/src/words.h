/* Supplies the text that rect_area.cpp prints as its whole output. */
#define WORDS "built through a link"
