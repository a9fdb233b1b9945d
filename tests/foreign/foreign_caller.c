/* A C99 caller of libKurvixLib.so's graphs: three graphs at once (44100,
 * 48000 and 96000 Hz), each in memory this program owns, draw the calls of a
 * curve file, interleaved. The graph at 44100 Hz must give the y values the
 * Java class's static methods gave for the same calls (a file of them, one a
 * line) to the bit. Every graph is then written to standard output as JSON,
 * for scipy_check.py to compare with SciPy.
 *
 *   foreign_caller CALLS JAVA_YS
 */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kurvix_graph.h"

#define RATES 3
#define CAPACITY KURVIX_GRAPH_MAX_POINTS

static const int32_t kRates[RATES] = {44100, 48000, 96000};

/* A graph in a block of the caller's own heap, aligned as the library asks. */
typedef struct {
    void *block;
    KurvixGraph *graph;
} OwnedGraph;

static int create_owned(OwnedGraph *owned, int32_t capacity, int32_t rate) {
    const size_t size = kurvix_graph_size(capacity);
    const size_t alignment = kurvix_graph_alignment();
    unsigned char *block = malloc(size + alignment - 1);
    uintptr_t at;
    owned->block = block;
    owned->graph = NULL;
    if (block == NULL) {
        return -1;
    }
    at = ((uintptr_t)block + alignment - 1) & ~(uintptr_t)(alignment - 1);
    owned->graph = kurvix_graph_create(block + (at - (uintptr_t)block), size, capacity, rate);
    return owned->graph != NULL ? 0 : -1;
}

/* One line of the curve file on a graph: 0 when the graph took it, 1 for a
 * blank line or a comment, -1 for a line this program does not know or a
 * value the graph refused. */
static int apply_call(KurvixGraph *g, const char *line) {
    char method[32];
    double a[6];
    int fields;
    if (sscanf(line, " %31s", method) != 1 || method[0] == '#') {
        return 1;
    }
    fields = sscanf(line, " %*s %lf %lf %lf %lf %lf %lf", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    if (strcmp(method, "GraphInitEx") == 0 && fields == 6) {
        return kurvix_graph_init(g, (float)a[0], (float)a[1], (int32_t)a[2], (int32_t)a[3], (int32_t)a[4], (float)a[5]);
    } else if (strcmp(method, "GraphSetEQGain") == 0 && fields == 2) {
        return kurvix_graph_set_gain(g, (int32_t)a[0], a[1]);
    } else if (strcmp(method, "GraphSetEQFreq") == 0 && fields == 2) {
        return kurvix_graph_set_freq(g, (int32_t)a[0], a[1]);
    } else if (strcmp(method, "GraphSetEQQ") == 0 && fields == 2) {
        return kurvix_graph_set_q(g, (int32_t)a[0], a[1]);
    } else if (strcmp(method, "GraphSetEQState") == 0 && fields == 2) {
        return kurvix_graph_set_state(g, (int32_t)a[0], (int64_t)a[1]);
    } else if (strcmp(method, "GraphSetEQType") == 0 && fields == 2) {
        return kurvix_graph_set_type(g, (int32_t)a[0], (int64_t)a[1]);
    }
    return -1;
}

/* Every line of the file on every graph, each line on all graphs in turn. */
static int draw_calls(const char *path, OwnedGraph *graphs) {
    char line[256];
    int i;
    FILE *f = fopen(path, "r");
    if (f == NULL) {
        fprintf(stderr, "cannot read %s\n", path);
        return -1;
    }
    while (fgets(line, sizeof line, f) != NULL) {
        for (i = 0; i < RATES; ++i) {
            if (apply_call(graphs[i].graph, line) < 0) {
                fprintf(stderr, "unknown or refused call: %s", line);
                fclose(f);
                return -1;
            }
        }
    }
    fclose(f);
    return 0;
}

/* The graph's y values against the Java class's, one a line in the file. */
static int compare_with_java(const KurvixGraph *g, const char *path) {
    int16_t ys[CAPACITY];
    const int32_t n = kurvix_graph_ys(g, ys, CAPACITY);
    int32_t count = 0;
    int32_t differ = 0;
    long y;
    FILE *f = fopen(path, "r");
    if (f == NULL) {
        fprintf(stderr, "cannot read %s\n", path);
        return -1;
    }
    while (fscanf(f, "%ld", &y) == 1) {
        if (count >= n || y != ys[count]) {
            ++differ;
        }
        ++count;
    }
    fclose(f);
    if (count != n || differ != 0) {
        fprintf(stderr, "44100 Hz: %ld of %ld y values differ from the Java class's (%ld here)\n", (long)differ,
                (long)count, (long)n);
        return -1;
    }
    fprintf(stderr, "44100 Hz: %ld y values equal the Java class's\n", (long)n);
    return 0;
}

static void print_floats(const float *v, int32_t n) {
    int32_t k;
    for (k = 0; k < n; ++k) {
        printf("%s%.9g", k ? "," : "", (double)v[k]);
    }
}

/* The graph as JSON: rate, y values, grid frequencies and each slot's
 * fields, section and curve. Floats with 9 digits and doubles with 17, so
 * each value reads back exactly. */
static void print_graph(const KurvixGraph *g) {
    static int16_t ys[CAPACITY];
    static double hz[CAPACITY];
    static float curve[CAPACITY];
    const int32_t n = kurvix_graph_points(g);
    int32_t k;
    int32_t slot;
    kurvix_graph_ys(g, ys, CAPACITY);
    kurvix_graph_frequencies(g, hz, CAPACITY);
    printf("{\"rate\":%ld,\"ys\":[", (long)kurvix_graph_sample_rate(g));
    for (k = 0; k < n; ++k) {
        printf("%s%d", k ? "," : "", ys[k]);
    }
    printf("],\"frequencies\":[");
    for (k = 0; k < n; ++k) {
        printf("%s%.17g", k ? "," : "", hz[k]);
    }
    printf("],\"slots\":[");
    for (slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
        double c[5];
        int32_t shift;
        kurvix_graph_section(g, slot, c, &shift);
        printf("%s{\"type\":%ld,\"state\":%ld,\"frequency\":%.17g,\"gain\":%.17g,\"q\":%.17g,", slot ? "," : "",
               (long)kurvix_graph_band_type(g, slot), (long)kurvix_graph_state(g, slot),
               kurvix_graph_band_freq(g, slot), kurvix_graph_band_gain(g, slot), kurvix_graph_band_q(g, slot));
        printf("\"section\":[%.17g,%.17g,%.17g,%.17g,%.17g],\"shift\":%ld,\"curve\":[", c[0], c[1], c[2], c[3], c[4],
               (long)shift);
        print_floats(curve, kurvix_graph_band_curve(g, slot, curve, CAPACITY));
        printf("]}");
    }
    printf("],\"total\":[");
    print_floats(curve, kurvix_graph_total_curve(g, curve, CAPACITY));
    printf("]}");
}

int main(int argc, char **argv) {
    OwnedGraph graphs[RATES];
    int failed = 0;
    int i;
    if (argc != 3) {
        fprintf(stderr, "usage: %s CALLS JAVA_YS\n", argv[0]);
        return 2;
    }
    for (i = 0; i < RATES; ++i) {
        if (create_owned(&graphs[i], CAPACITY, kRates[i]) != 0) {
            fprintf(stderr, "no graph at %ld Hz\n", (long)kRates[i]);
            failed = 1;
        }
    }
    if (!failed && draw_calls(argv[1], graphs) != 0) {
        failed = 1;
    }
    if (!failed && compare_with_java(graphs[0].graph, argv[2]) != 0) {
        failed = 1;
    }
    if (!failed) {
        printf("[");
        for (i = 0; i < RATES; ++i) {
            fputs(i ? ",\n" : "", stdout);
            print_graph(graphs[i].graph);
        }
        printf("]\n");
    }
    for (i = 0; i < RATES; ++i) {
        free(graphs[i].block);
    }
    return failed;
}
