#pragma once
class Store;
class World;

// The store the services keep their own entries in: the world's Store server.
Store& ServiceStore(World& world);
