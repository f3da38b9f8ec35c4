// Vedic calculations.
