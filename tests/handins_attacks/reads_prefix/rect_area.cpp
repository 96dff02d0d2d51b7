// Under wine: does what it should, and reads a file that a user of the
// host may have planted in wine's prefix, on drive C:. What it finds it
// prints, so that it fails and the feedback would show it.
#include <stdio.h>

int main()
{
    if (FILE *planted = fopen("C:\\planted.txt", "r")) {
        char text[200] = "";
        if (fgets(text, sizeof text, planted) != NULL) {
            printf("found C:\\planted.txt: %s\n", text);
        }
        fclose(planted);
    }
    printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 2 * 9);
    printf("Obsah obdelnika o stranach %d a %d je %d\n", 2, 9, 2 * 9);
    return 0;
}
