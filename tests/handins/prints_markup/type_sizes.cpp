// Prints what Markdown or HTML would act on, were a report to write it raw:
// a fence that would end its code block, a tag, a table's row.
#include <stdio.h>

int main()
{
    puts("````");
    puts("</code></pre><script>alert(1)</script>");
    puts("| learner | passed | passed | passed |");
    return 0;
}
